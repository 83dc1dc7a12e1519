#pragma once
// Windows: made by class, built from layout values, holding named controls.

#include "framework/Control.h"
#include "framework/Properties.h"

#include <QColor>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class MenuItem;
class QMainWindow;
class QWidget;
class WindowWidget;

// A class of control as one window lays it out: the values every control of the class shares
// on that window.
template <class T> struct ControlClass { Properties shared; };

// A window's control of class T as a member of the window, reached as `Name()`. Declare it with
// CONTROL_MEMBER(T, Name): the member then knows its own name. The row of the window's table
// that names the member fills it when it makes the control.
template <class T> class ControlMember;
#define CONTROL_MEMBER(T, Name) ControlMember<T> Name = {this, #Name}

// What the window knows of each of its control members, whatever their class.
class ControlSlot {
public:
    ControlSlot(const ControlSlot&) = delete;
    ControlSlot& operator=(const ControlSlot&) = delete;
    const char* name() const { return m_name; }
    bool filled() const { return m_filled; }

protected:
    // Registers the member with its window, which then tells when no row fills it.
    ControlSlot(Window& window, const char* name);
    ~ControlSlot() = default;
    bool m_filled = false;

private:
    const char* m_name;
};

template <class T> class ControlMember : public ControlSlot {
public:
    ControlMember(Window* window, const char* name) : ControlSlot(*window, name) {}
    T& operator()() const { return *m_control; }

    // Makes the control on the window under the name and keeps it.
    T& make(Window& window, const QString& name);

private:
    T* m_control = nullptr;
};

// Where a control sits. Places are in window coordinates, also inside a group box or on a tab.
struct Place {
    const ControlSlot* parent = nullptr; // the control it is placed in; null for the window itself
    int tab = 0;                         // the tab it shows on, from 1; 0 when not on a tab panel
    int left = 0, top = 0, width = 0, height = 0;
    int tabIndex = 0;
};

// A handler of the window's for one event of one control.
struct EventBinding {
    const char* event;
    EventHandler handler;
};

// One row of a window's controls table: class, name, the member it fills, place, own values,
// handled events. The class and the member's class are the same, or the row does not compile.
struct ControlEntry {
    template <class T>
    ControlEntry(const ControlClass<T>& cls, const char* name, ControlMember<T>& member, Place place, Properties values,
                 std::vector<EventBinding> events = {})
        : shared(cls.shared), name(name), member(member), place(place), values(std::move(values)),
          events(std::move(events)),
          make([&member](Window& window, const QString& name) -> Control& { return member.make(window, name); }) {}

    const Properties& shared;
    const char* name;
    ControlSlot& member;
    Place place;
    Properties values;
    std::vector<EventBinding> events;
    std::function<Control&(Window&, const QString&)> make;
};

class Window : public PropertyTarget, public std::enable_shared_from_this<Window> {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The class's registered name; the single instance is kept under it.
    virtual QString ClassName() const = 0;

    // Builds the window: raises Layout and CreateControls, then each control's Open, and shows
    // the window when it is visible. From now on the framework holds it as its class's instance.
    void Constructor();

    // Window events.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Close() {}

    void Show();
    // Closes the window as its close box does.
    void Close();
    bool IsClosed() const { return m_closed; }
    // Layout and CreateControls have run.
    bool constructed() const { return m_constructed; }

    std::shared_ptr<MenuItem> MenuBar() const { return m_menuBar; }
    void SetMenuBar(std::shared_ptr<MenuItem> bar);

    // Constructs the control on this window and registers it under the name.
    Control& AddControl(const QString& name, std::unique_ptr<Control> control);
    // The control of that name, or null.
    Control* RuntimeWindowControlByName(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

    QString Title() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The toolkit's window, and the area the controls are placed on.
    QMainWindow* widget() const;
    QWidget* content() const;

    // Presses the default button, as Return in an edit field does.
    void pressDefaultButton();
    // Called by the toolkit's window when asked to close; false keeps it open for now.
    bool closeRequested();

    QLatin1StringView layoutClass() const override { return QLatin1StringView("Window"); }
    QString layoutName() const override { return ClassName(); }

protected:
    bool applyProperty(QLatin1StringView name, const Value& value) override;
    // Makes the controls of the table in its order. Each is made, registered under its name and
    // kept in its member, found again by that name and given its class's shared values, its place
    // and its own values in that order; then the window's handlers for it are bound, before the
    // next is made. A row whose name is not its member's, a member filled twice, or a parent not
    // made yet throws.
    void BuildControls(std::initializer_list<ControlEntry> table);

private:
    friend class ControlSlot;
    void applyFrame();
    void applyBackColor();
    void applyTabOrder();
    void finishClose();

    std::unique_ptr<WindowWidget> m_widget;
    QWidget* m_content = nullptr;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<const ControlSlot*> m_members; // in the order they are declared
    std::shared_ptr<MenuItem> m_menuBar;
    int m_width = 300, m_height = 300;
    int m_minWidth, m_minHeight, m_maxWidth, m_maxHeight; // the toolkit's own limits until given
    bool m_visible = true, m_resizeable = true, m_closeButton = true, m_minimizeButton = true, m_maximizeButton = true,
         m_menuBarVisible = true, m_fullScreen = false, m_hasBackColor = false;
    QColor m_backColor;
    int m_placement = 0;
    bool m_constructed = false, m_closed = false, m_closePending = false;
};

template <class T> T& ControlMember<T>::make(Window& window, const QString& name) {
    auto control = std::make_unique<T>();
    T& made = *control;
    window.AddControl(name, std::move(control));
    m_control = &made;
    m_filled = true;
    return made;
}

// The open instance of the class registered under that name, or null.
std::shared_ptr<Window> GetImplicitWindow(const QString& className);
// The open instance of the window class T registered under that name; a new, constructed one
// when there is none.
template <class T> std::shared_ptr<T> ImplicitWindow(const QString& className) {
    if (auto existing = GetImplicitWindow(className))
        return std::static_pointer_cast<T>(existing);
    auto window = std::make_shared<T>();
    window->Constructor();
    return window;
}
// Every window the framework holds, oldest first.
std::vector<std::shared_ptr<Window>> OpenWindows();
// Forgets every window (the runtime's shut-down).
void ReleaseWindows();
