#pragma once
// Menus and menu items. Items are matched by Name: the application's menu handlers, Child and
// Lookup all go by it. Text "-" is a separator; "&" marks the mnemonic; "Cmd+X" style
// shortcuts become the platform's command key.

#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem();
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual void Constructor() {}

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    QString KeyboardShortcut() const { return m_shortcut; }
    void SetKeyboardShortcut(const QString& shortcut);
    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool value) { m_autoEnable = value; }

    // Adds the item after those already held.
    void Append(std::shared_ptr<MenuItem> item);
    int Count() const { return int(m_items.size()); }
    std::shared_ptr<MenuItem> Item(int index) const;
    // The held item of that name, or null.
    std::shared_ptr<MenuItem> Child(const QString& name) const;
    // The item of that name anywhere below, or null.
    std::shared_ptr<MenuItem> Lookup(const QString& name) const;

    // Chooses the item as the user does: the application's handler for its name, else the
    // item's own action.
    void Trigger();

    // The toolkit's action for a plain item; for an item that holds others, its menu's action.
    QAction* action();
    QMenu* menu();
    // Fills a toolkit menu bar with this item's menus.
    void fillMenuBar(QMenuBar* bar);

protected:
    // What the item does when no application handler takes it.
    virtual void defaultAction();
    // Whether the item can act now (an edit command needs a text field to act on).
    virtual bool canAct() const;

private:
    void updateEnabledStates();

    QString m_name, m_text, m_shortcut;
    bool m_autoEnable = false;
    std::vector<std::shared_ptr<MenuItem>> m_items;
    std::unique_ptr<QAction> m_action;
    std::unique_ptr<QMenu> m_menu;
};

class MenuBar : public MenuItem {};

// Quits the application through the normal quit path.
class QuitMenuItem : public MenuItem {
protected:
    void defaultAction() override;
    bool canAct() const override { return true; }
};

// The application's About item; where the platform has no application menu it stays in its own.
class AppleMenuItem : public MenuItem {};
