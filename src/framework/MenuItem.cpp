#include "framework/MenuItem.h"

#include "framework/Application.h"
#include "framework/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// The text field the Edit commands act on: the focused line edit, also inside a combo box.
QLineEdit* focusedLineEdit() {
    QWidget* w = QApplication::focusWidget();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

} // namespace

MenuItem::MenuItem() : m_action(std::make_unique<QAction>()) {
    // The menu bar is the application's: its keys work in every window, the About window too.
    m_action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(m_action.get(), &QAction::triggered, m_action.get(),
                     [this] { RuntimeDispatch([this] { Trigger(); }); });
}

MenuItem::~MenuItem() = default;

void MenuItem::SetText(const QString& text) {
    m_text = text;
    const bool separator = text == u"-";
    m_action->setSeparator(separator);
    // A separator with a text is drawn as a titled section, the text before the line.
    m_action->setText(separator ? QString() : text);
    if (m_menu)
        m_menu->setTitle(text);
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut) {
    m_shortcut = shortcut;
    QString keys = shortcut;
    keys.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
    m_action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
}

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    m_items.push_back(std::move(item));
    if (m_menu)
        m_menu->addAction(m_items.back()->action());
}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
    return index >= 0 && index < Count() ? m_items[size_t(index)] : nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Child(const QString& name) const {
    for (const auto& item : m_items)
        if (item->Name() == name)
            return item;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Lookup(const QString& name) const {
    for (const auto& item : m_items) {
        if (item->Name() == name)
            return item;
        if (auto found = item->Lookup(name))
            return found;
    }
    return nullptr;
}

void MenuItem::Trigger() {
    auto app = RuntimeAppObject();
    if (app && app->HandleMenuItem(m_name))
        return;
    defaultAction();
}

QAction* MenuItem::action() { return m_items.empty() && !m_menu ? m_action.get() : menu()->menuAction(); }

QMenu* MenuItem::menu() {
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>(m_text);
        for (const auto& item : m_items)
            m_menu->addAction(item->action());
        QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(), [this] { updateEnabledStates(); });
    }
    return m_menu.get();
}

void MenuItem::fillMenuBar(QMenuBar* bar) {
    for (const auto& item : m_items)
        bar->addMenu(item->menu());
}

void MenuItem::updateEnabledStates() {
    auto app = RuntimeAppObject();
    for (const auto& item : m_items)
        if (item->m_autoEnable)
            item->m_action->setEnabled((app && app->HasMenuHandler(item->m_name)) || item->canAct());
}

bool MenuItem::canAct() const {
    QLineEdit* edit = focusedLineEdit();
    if (!edit)
        return false;
    const bool selected = edit->hasSelectedText();
    if (m_name == u"EditUndo")
        return edit->isUndoAvailable() && !edit->isReadOnly();
    if (m_name == u"EditCut" || m_name == u"EditClear")
        return selected && !edit->isReadOnly();
    if (m_name == u"EditCopy")
        return selected;
    if (m_name == u"EditPaste")
        return !edit->isReadOnly() && !QApplication::clipboard()->text().isEmpty();
    return false;
}

void MenuItem::defaultAction() {
    // The standard Edit commands act on the focused text field, and only where they can, as
    // their enabled state says: a read-only field takes no change, Clear needs a selection.
    QLineEdit* edit = focusedLineEdit();
    if (!edit || !canAct())
        return;
    if (m_name == u"EditUndo")
        edit->undo();
    else if (m_name == u"EditCut")
        edit->cut();
    else if (m_name == u"EditCopy")
        edit->copy();
    else if (m_name == u"EditPaste")
        edit->paste();
    else if (m_name == u"EditClear")
        edit->del();
}

void QuitMenuItem::defaultAction() { Quit(0); }
