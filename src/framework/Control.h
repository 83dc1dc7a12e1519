#pragma once
// The base of every control: name, window, placement in window coordinates, the shared
// layout values, and event handlers bound per instance.

#include "framework/Properties.h"

#include <QFont>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <variant>

class Listbox;
class QWidget;
class TabPanel;
class Window;

using ActionHandler = std::function<void()>;
// (the list, row1, row2, column, result) -> handled; result 1 puts row1 after row2.
using CompareRowsHandler = std::function<bool(const Listbox&, int, int, int, int&)>;
using EventHandler = std::variant<ActionHandler, CompareRowsHandler>;

class Control : public PropertyTarget {
public:
    ~Control() override;

    // Makes the toolkit widget on the window; the control is then ready for its values.
    void Constructor(Window& window, const QString& name);

    QString Name() const { return m_name; }
    Window& window() const { return *m_window; }
    QWidget* widget() const { return m_widget; }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    int TabIndex() const { return m_tabIndex; }
    // The control it was placed in (a group box, a tab panel, another control), or null.
    Control* InitialParent() const { return m_parent; }
    // The tab it shows on, counting from 1; 0 when not on a tab panel.
    int TabPanelIndex() const;
    TabPanel* tabPanel() const;
    // Shown on screen: visible, and its tab (if any) is the one selected.
    bool shownOnItsTab() const;
    void refreshVisibility();

    // Binds a handler to a named event of this control instance.
    void InstallInstanceEventHandler(const QString& event, EventHandler handler);
    bool HasHandler(const QString& event) const { return m_handlers.count(event) > 0; }
    // Raises an event without arguments through the dispatch boundary; false when unbound.
    bool raiseEvent(const QString& event);

protected:
    Control() = default;
    virtual QWidget* createWidget(QWidget* parent) = 0;
    bool applyProperty(const QString& name, const Value& value) override;
    void valuesApplied() override;
    // Font values changed: apply them to the widget.
    virtual void applyFont(const QFont& font);
    const EventHandler* handler(const QString& event) const;

private:
    void applyGeometry();
    void updateFont();

    QString m_name;
    Window* m_window = nullptr;
    QWidget* m_widget = nullptr;
    Control* m_parent = nullptr;
    int m_left = 0, m_top = 0, m_width = 80, m_height = 22;
    int m_tabIndex = 0, m_tabPanelIndex = 0;
    bool m_visible = true, m_enabled = true;
    QString m_fontName = QStringLiteral("System");
    int m_textSize = 0;
    bool m_bold = false, m_italic = false, m_underline = false;
    bool m_fontChanged = false; // font values set since the font was last applied
    std::map<QString, EventHandler> m_handlers;
};
