/*
 * Implements the framework's windows. Each WindowWidget forwards its close request to the Window
 * that owns it. A process-wide list keeps every constructed window alive, oldest first, and lets
 * it be found by class name. Constructor registers the window, runs Layout and CreateControls,
 * checks that each declared control member was filled, then sets fonts, tab order and frame,
 * raises each control's Open event and shows the window. Property changes are only stored in
 * fields until construction ends; after that, applyFrame pushes them to the widget. A close waits
 * while a handler runs; otherwise it raises Close, drops the window from the list and may quit the
 * application.
 */
#include "framework/Window.h"

#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/MenuItem.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

// The toolkit's window: hands a close request to its Window.
class WindowWidget : public QMainWindow {
public:
    // The owner keeps this widget in a unique_ptr and destroys it first in its own destructor, so
    // the reference never outlives the Window.
    explicit WindowWidget(Window& owner) : m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event leaves the window open, as happens while a handler is still running.
        if (m_owner.closeRequested())
            event->accept();
        else
            event->ignore();
    }

private:
    Window& m_owner;
};

namespace {

// The windows the framework holds, oldest first.
// Never destroyed: see the runtime's state. The shut-down empties it.
std::vector<std::shared_ptr<Window>>& heldWindows() {
    // The list is allocated on first use and never deleted, so no destructor runs for it at exit.
    // Windows leave it only through finishClose, a failed Constructor or ReleaseWindows.
    static auto* windows = new std::vector<std::shared_ptr<Window>>;
    return *windows;
}

} // namespace

std::shared_ptr<Window> GetImplicitWindow(const QString& className) {
    // The scan runs oldest first, so if two windows share a class name, the older one is returned.
    for (const auto& w : heldWindows())
        if (w->ClassName() == className)
            return w;
    return nullptr;
}

// Returns a copy, so a caller can go through it while windows close and the held list changes.
std::vector<std::shared_ptr<Window>> OpenWindows() { return heldWindows(); }

void ReleaseWindows() {
    // The windows move into a local, so the held list is already empty when they are destroyed at
    // the end of the function; clear() then puts the moved-from vector in a known empty state.
    auto windows = std::move(heldWindows());
    heldWindows().clear();
}

Window::Window() : m_widget(std::make_unique<WindowWidget>(*this)) {
    // Until properties give them, the size limits are the widget's own defaults, which applyFrame
    // later passes back.
    m_minWidth = m_widget->minimumWidth();
    m_minHeight = m_widget->minimumHeight();
    m_maxWidth = m_widget->maximumWidth();
    m_maxHeight = m_widget->maximumHeight();
    m_content = new QWidget;
    m_widget->setCentralWidget(m_content);
    // The widget belongs to m_widget; if the toolkit deleted it on close, the unique_ptr would
    // delete it a second time.
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
}

Window::~Window() {
    // The widgets go first, while the controls their signals reach still exist.
    m_widget.reset();
    m_controls.clear();
}

QMainWindow* Window::widget() const { return m_widget.get(); }

QWidget* Window::content() const { return m_content; }

QString Window::Title() const { return m_widget->windowTitle(); }

void Window::Constructor() {
    // The window is held before Layout runs, so code there that asks GetImplicitWindow for this
    // class finds this instance. shared_from_this needs the window to be owned by a shared_ptr
    // already, as ImplicitWindow makes it.
    heldWindows().push_back(shared_from_this());
    try {
        Layout();
        CreateControls();
        // Each member declared with CONTROL_MEMBER registered itself, and a BuildControls row must
        // have filled it.
        for (const ControlSlot* member : m_members)
            if (!member->filled())
                throw std::logic_error(ClassName().toStdString() + ": no row of the controls table fills the member " +
                                       member->name());
    } catch (...) {
        // A window half made is no instance: the next use makes a whole one.
        auto& windows = heldWindows();
        // The window is dropped before the rethrow, so the next ImplicitWindow call builds a fresh
        // instance.
        windows.erase(std::remove(windows.begin(), windows.end(), shared_from_this()), windows.end());
        throw;
    }
    for (const auto& c : m_controls)
        c->updateFont();
    applyTabOrder();
    // Set before applyFrame, which returns early until this flag is set; values given during
    // Layout were only stored in fields until now.
    m_constructed = true;
    applyFrame();
    for (const auto& c : m_controls)
        c->raiseEvent(QStringLiteral("Open"));
    if (m_visible)
        Show();
}

void Window::Show() {
    if (m_fullScreen)
        m_widget->showFullScreen();
    else
        m_widget->show();
    // Raising and activating bring the window to the front even when it was already shown.
    m_widget->raise();
    m_widget->activateWindow();
}

// Goes through closeEvent and therefore closeRequested, exactly as the close box does.
void Window::Close() { m_widget->close(); }

bool Window::closeRequested() {
    // A request after finishClose is accepted without raising Close a second time.
    if (m_closed)
        return true;
    // While a handler runs (an import, say), the close waits until it is over, so the
    // handler never loses its window halfway.
    if (InsideHandler()) {
        // However many requests arrive during a handler, only one deferred close is queued.
        if (!m_closePending) {
            m_closePending = true;
            // The lambda holds a shared pointer, so the window lives until it runs. Calling Close
            // again then passes through closeRequested with no handler running.
            RunAfterHandlers([self = shared_from_this()] {
                self->m_closePending = false;
                self->Close();
            });
        }
        return false;
    }
    finishClose();
    return true;
}

void Window::finishClose() {
    // The held list may hold the last reference; self keeps the window alive through the erase
    // below.
    auto self = shared_from_this();
    RuntimeDispatch([this] { Event_Close(); });
    m_closed = true;
    auto& windows = heldWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), self), windows.end());
    // The window object, and its widget with it, goes later from the event loop: the toolkit
    // is still inside the widget's close event here.
    QMetaObject::invokeMethod(
        qApp, [self] {}, Qt::QueuedConnection);
    // The application quits only when auto-quit is on and no window remains held.
    auto app = RuntimeAppObject();
    if (app && app->AutoQuit() && windows.empty())
        Quit(0);
}

void Window::SetMenuBar(std::shared_ptr<MenuItem> bar) {
    m_menuBar = std::move(bar);
    // Each call makes a new bar, which replaces the earlier one. With a null bar it stays empty,
    // and applyFrame hides it because m_menuBar is null.
    auto* qbar = new QMenuBar;
    if (m_menuBar)
        m_menuBar->fillMenuBar(qbar);
    m_widget->setMenuBar(qbar);
    applyFrame();
}

Control& Window::AddControl(const QString& name, std::unique_ptr<Control> control) {
    // If Constructor throws, the unique_ptr destroys the control before it is ever registered.
    control->Constructor(*this, name);
    m_controls.push_back(std::move(control));
    return *m_controls.back();
}

// Members of a window class register in declaration order, because member initialisers run in that
// order.
ControlSlot::ControlSlot(Window& window, const char* name) : m_name(name) { window.m_members.push_back(this); }

void Window::BuildControls(std::initializer_list<ControlEntry> table) {
    using namespace Qt::StringLiterals;
    for (const ControlEntry& entry : table) {
        // A name the code reaches by member and the runtime by text must be one name.
        if (std::strcmp(entry.name, entry.member.name()) != 0)
            throw std::logic_error(ClassName().toStdString() + ": the row of " + entry.name + " fills the member " +
                                   entry.member.name());
        if (entry.member.filled())
            throw std::logic_error(ClassName().toStdString() + ": two rows fill the member " + entry.member.name());
        const Place& place = entry.place;
        // Rows are made in table order, so a parent must come from an earlier row.
        if (place.parent && !place.parent->filled())
            throw std::logic_error(ClassName().toStdString() + ": the row of " + entry.name + " is placed in " +
                                   place.parent->name() + ", which no row before it makes");
        const QString name = QString::fromLatin1(entry.name);
        entry.make(*this, name);
        Control& control = *RuntimeWindowControlByName(name);
        SetProperties(control, entry.shared);
        control.SetProperty("InitialParent"_L1, place.parent ? place.parent->name() : "");
        control.SetProperty("TabPanelIndex"_L1, place.tab);
        control.SetProperty("Left"_L1, place.left);
        control.SetProperty("Top"_L1, place.top);
        control.SetProperty("Width"_L1, place.width);
        control.SetProperty("Height"_L1, place.height);
        control.SetProperty("TabIndex"_L1, place.tabIndex);
        // The row's own values are set after its place, so a Left or Width among them is the one
        // applied last.
        SetProperties(control, entry.values);
        for (const EventBinding& binding : entry.events)
            RuntimeWindowControlByName(name)->InstallInstanceEventHandler(QString::fromLatin1(binding.event),
                                                                          binding.handler);
    }
}

Control* Window::RuntimeWindowControlByName(const QString& name) const {
    for (const auto& c : m_controls)
        if (c->Name() == name)
            return c.get();
    return nullptr;
}

void Window::pressDefaultButton() {
    for (const auto& c : m_controls)
        if (auto* b = dynamic_cast<PushButton*>(c.get()); b && b->Default() && b->Enabled() && b->shownOnItsTab()) {
            b->Push();
            return;
        }
}

// Returns false for names it does not know. Every known name ends in applyFrame, which does
// nothing before construction.
bool Window::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Width"_L1)
        m_width = value.toInt();
    else if (name == "Height"_L1)
        m_height = value.toInt();
    else if (name == "MinWidth"_L1)
        m_minWidth = value.toInt();
    else if (name == "MinHeight"_L1)
        m_minHeight = value.toInt();
    else if (name == "MaxWidth"_L1)
        m_maxWidth = value.toInt();
    else if (name == "MaxHeight"_L1)
        m_maxHeight = value.toInt();
    else if (name == "Title"_L1)
        m_widget->setWindowTitle(value.toString());
    else if (name == "Visible"_L1)
        m_visible = value.toBool();
    else if (name == "FullScreen"_L1)
        m_fullScreen = value.toBool();
    else if (name == "Resizeable"_L1)
        m_resizeable = value.toBool();
    else if (name == "CloseButton"_L1)
        m_closeButton = value.toBool();
    else if (name == "MinimizeButton"_L1)
        m_minimizeButton = value.toBool();
    else if (name == "MaximizeButton"_L1)
        m_maximizeButton = value.toBool();
    else if (name == "MenuBarVisible"_L1)
        m_menuBarVisible = value.toBool();
    else if (name == "Placement"_L1)
        m_placement = value.toInt();
    else if (name == "HasBackColor"_L1) {
        m_hasBackColor = value.toBool();
        applyBackColor();
    } else if (name == "BackColor"_L1) {
        m_backColor = QColor::fromRgb(QRgb(value.toInt()));
        applyBackColor();
    } else
        return false;
    applyFrame();
    return true;
}

void Window::applyBackColor() {
    // Without a colour of its own the window shows the toolkit's background.
    m_content->setAutoFillBackground(m_hasBackColor);
    // Turning the colour off keeps the palette; only the fill stops.
    if (m_hasBackColor) {
        QPalette p = m_content->palette();
        p.setColor(QPalette::Window, m_backColor);
        m_content->setPalette(p);
    }
}

void Window::applyFrame() {
    if (!m_constructed)
        return;
    // menuBar() would create an empty bar if none existed, so menuWidget() is checked first.
    QMenuBar* bar = m_widget->menuWidget() ? m_widget->menuBar() : nullptr;
    const bool showBar = bar && m_menuBarVisible && m_menuBar;
    if (bar)
        bar->setVisible(showBar);
    // The content area is exactly Width by Height; the frame adds the bar. For example, 300×300
    // with a 24-pixel bar gives a 300×324 widget.
    m_content->setFixedSize(m_width, m_height);
    const int barHeight = showBar ? bar->sizeHint().height() : 0;
    if (m_resizeable) {
        // The maximum defaults to QWIDGETSIZE_MAX, and adding the bar height would pass that
        // limit, so the sum is clamped.
        m_widget->setMinimumSize(m_minWidth, std::min(m_minHeight + barHeight, QWIDGETSIZE_MAX));
        m_widget->setMaximumSize(m_maxWidth, std::min(m_maxHeight + barHeight, QWIDGETSIZE_MAX));
        m_widget->resize(m_width, m_height + barHeight);
    } else {
        m_widget->setFixedSize(m_width, m_height + barHeight);
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_closeButton)
        flags |= Qt::WindowCloseButtonHint;
    if (m_minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // A window that cannot be resized gets no maximise button, whatever MaximizeButton says.
    if (m_maximizeButton && m_resizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    m_widget->setWindowFlags(flags);
    // Placement 0 leaves the place to the window manager; the others centre on the screen.
    if (m_placement != 0) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The frame is moved so that its centre meets the centre of the primary screen's
            // available area.
            QRect frame(QPoint(), m_widget->size());
            frame.moveCenter(screen->availableGeometry().center());
            m_widget->move(frame.topLeft());
        }
    }
}

void Window::applyTabOrder() {
    // Keyboard order: controls by TabIndex within their parent, each parent's own controls
    // right after it. Controls placed outside the window take no focus.
    std::map<Control*, std::vector<Control*>> children;
    for (const auto& c : m_controls)
        children[c->InitialParent()].push_back(c.get());
    std::vector<QWidget*> order;
    // The lambda is a std::function so that it can call itself for each parent.
    std::function<void(Control*)> visit = [&](Control* parent) {
        auto& list = children[parent];
        // stable_sort keeps creation order among controls with equal TabIndex.
        std::stable_sort(list.begin(), list.end(),
                         [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
        for (Control* c : list) {
            const QRect r(c->Left(), c->Top(), c->Width(), c->Height());
            // A control entirely outside the content area, such as Left −500 with Width 100, loses
            // focus. Its children are still visited and checked one by one.
            if (!r.intersects(QRect(0, 0, m_width, m_height)))
                c->widget()->setFocusPolicy(Qt::NoFocus);
            else if (c->widget()->focusPolicy() != Qt::NoFocus)
                order.push_back(c->widget());
            visit(c);
        }
    };
    visit(nullptr);
    // Chaining each pair in turn fixes the whole order.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
