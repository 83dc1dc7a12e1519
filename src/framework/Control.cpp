#include "framework/Control.h"

#include "framework/Runtime.h"
#include "framework/TabPanel.h"
#include "framework/Window.h"

#include <QApplication>
#include <QWidget>

Control::~Control() = default;

void Control::Constructor(Window& window, const QString& name) {
    m_window = &window;
    m_name = name;
    // Every control sits on the window's content area at window coordinates, whatever its
    // parent; group boxes and tab panels are drawn beneath the controls made after them.
    m_widget = createWidget(window.content());
    m_widget->setObjectName(name);
    applyGeometry();
    if (window.constructed())
        updateFont();
    m_widget->show();
}

void Control::SetVisible(bool value) {
    m_visible = value;
    refreshVisibility();
}

void Control::SetEnabled(bool value) {
    m_enabled = value;
    m_widget->setEnabled(value);
}

int Control::TabPanelIndex() const {
    if (m_tabPanelIndex > 0 || !m_parent)
        return m_tabPanelIndex;
    return m_parent->TabPanelIndex();
}

TabPanel* Control::tabPanel() const {
    for (Control* p = m_parent; p; p = p->m_parent)
        if (auto panel = dynamic_cast<TabPanel*>(p))
            return panel;
    return nullptr;
}

bool Control::shownOnItsTab() const {
    if (!m_visible)
        return false;
    TabPanel* panel = tabPanel();
    return !panel || (panel->shownOnItsTab() && panel->Value() + 1 == TabPanelIndex());
}

void Control::refreshVisibility() { m_widget->setVisible(shownOnItsTab()); }

void Control::InstallInstanceEventHandler(const QString& event, EventHandler handler) {
    m_handlers.insert_or_assign(event, std::move(handler));
}

const EventHandler* Control::handler(const QString& event) const {
    auto it = m_handlers.find(event);
    return it == m_handlers.end() ? nullptr : &it->second;
}

bool Control::raiseEvent(const QString& event) {
    const EventHandler* h = handler(event);
    if (!h || !std::holds_alternative<ActionHandler>(*h))
        return false;
    // A copy: the handler may outlive a rebinding made while it runs.
    ActionHandler action = std::get<ActionHandler>(*h);
    RuntimeDispatch(action);
    return true;
}

bool Control::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Left"_L1)
        m_left = value.toInt();
    else if (name == "Top"_L1)
        m_top = value.toInt();
    else if (name == "Width"_L1)
        m_width = value.toInt();
    else if (name == "Height"_L1)
        m_height = value.toInt();
    else if (name == "Visible"_L1)
        SetVisible(value.toBool());
    else if (name == "Enabled"_L1)
        SetEnabled(value.toBool());
    else if (name == "HelpTag"_L1)
        m_widget->setToolTip(value.toString());
    else if (name == "TabIndex"_L1)
        m_tabIndex = value.toInt();
    else if (name == "TabStop"_L1)
        setTabStop(value.toBool());
    else if (name == "UseFocusRing"_L1)
        m_widget->setAttribute(Qt::WA_MacShowFocusRect, value.toBool());
    else if (name == "InitialParent"_L1) {
        m_parent = value.toString().isEmpty() ? nullptr : m_window->RuntimeWindowControlByName(value.toString());
        refreshVisibility();
    } else if (name == "TabPanelIndex"_L1) {
        m_tabPanelIndex = value.toInt();
        refreshVisibility();
    } else if (name == "TextFont"_L1)
        m_fontName = value.toString();
    else if (name == "TextSize"_L1)
        m_textSize = value.toInt();
    else if (name == "Bold"_L1)
        m_bold = value.toBool();
    else if (name == "Italic"_L1)
        m_italic = value.toBool();
    else if (name == "Underline"_L1)
        m_underline = value.toBool();
    else
        return false;

    if (name == "Left"_L1 || name == "Top"_L1 || name == "Width"_L1 || name == "Height"_L1)
        applyGeometry();
    else if ((name == "TextFont"_L1 || name == "TextSize"_L1 || name == "Bold"_L1 || name == "Italic"_L1 ||
              name == "Underline"_L1) &&
             m_window->constructed())
        updateFont();
    return true;
}

void Control::setTabStop(bool on) {
    // Only a control that takes the focus can be a stop of the Tab key; off, the mouse still
    // focuses it.
    const Qt::FocusPolicy now = m_widget->focusPolicy();
    if (now == Qt::NoFocus)
        return;
    const Qt::FocusPolicy wanted = on ? Qt::FocusPolicy(now | Qt::TabFocus) : Qt::FocusPolicy(now & ~Qt::TabFocus);
    if (wanted != now)
        m_widget->setFocusPolicy(wanted);
}

void Control::updateFont() {
    // "System" and size 0 are the platform's own font; other sizes are taken as pixels,
    // which keeps texts in proportion with the pixel layout on any screen.
    QFont font = QApplication::font();
    if (m_fontName != u"System" && !m_fontName.isEmpty())
        font.setFamily(m_fontName);
    if (m_textSize > 0)
        font.setPixelSize(m_textSize);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    applyFont(font);
}

void Control::applyFont(const QFont& font) { m_widget->setFont(font); }

void Control::applyGeometry() { m_widget->setGeometry(m_left, m_top, m_width, m_height); }
