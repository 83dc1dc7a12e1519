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

bool Control::applyProperty(const QString& name, const Value& value) {
    if (name == u"Left")
        m_left = value.toInt();
    else if (name == u"Top")
        m_top = value.toInt();
    else if (name == u"Width")
        m_width = value.toInt();
    else if (name == u"Height")
        m_height = value.toInt();
    else if (name == u"Visible")
        SetVisible(value.toBool());
    else if (name == u"Enabled")
        SetEnabled(value.toBool());
    else if (name == u"HelpTag")
        m_widget->setToolTip(value.toString());
    else if (name == u"TabIndex")
        m_tabIndex = value.toInt();
    else if (name == u"InitialParent") {
        m_parent = value.toString().isEmpty() ? nullptr : m_window->RuntimeWindowControlByName(value.toString());
        refreshVisibility();
    } else if (name == u"TabPanelIndex") {
        m_tabPanelIndex = value.toInt();
        refreshVisibility();
    } else if (name == u"TextFont")
        m_fontName = value.toString();
    else if (name == u"TextSize")
        m_textSize = value.toInt();
    else if (name == u"Bold")
        m_bold = value.toBool();
    else if (name == u"Italic")
        m_italic = value.toBool();
    else if (name == u"Underline")
        m_underline = value.toBool();
    else
        return false;

    if (name == u"Left" || name == u"Top" || name == u"Width" || name == u"Height")
        applyGeometry();
    // The font is applied once after all the values: each change of a widget's font passes
    // through the widget and all its children.
    if (name.startsWith(u"Text") || name == u"Bold" || name == u"Italic" || name == u"Underline")
        m_fontChanged = true;
    return true;
}

void Control::valuesApplied() {
    if (m_fontChanged)
        updateFont();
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
    m_fontChanged = false;
    applyFont(font);
}

void Control::applyFont(const QFont& font) { m_widget->setFont(font); }

void Control::applyGeometry() { m_widget->setGeometry(m_left, m_top, m_width, m_height); }
