#pragma once
// The main window: the single lookup, the range and country tabs, the database strip.

#include "framework/Window.h"

#include <memory>

class ComboBox;
class EditField;
class GroupBox;
class Listbox;
class MenuItem;
class AppleMenuItem;
class PushButton;
class QuitMenuItem;
class StaticText;
class TabPanel;

namespace ui {

class Window1 : public Window {
public:
    QString ClassName() const override { return QStringLiteral("Window1.Window1"); }

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void PushButton1_Action();
    void PushButton3_Action();
    bool ListBox3_CompareRows(const Listbox& me, int row1, int row2, int column, int& result);
    void PushButton2_Action();
    void PushButton4_Action();
    void Combo1_GotFocus();
    bool ListBox4_CompareRows(const Listbox& me, int row1, int row2, int column, int& result);
    void Event_Close() override;
    // Shows the first row of ListBox1 as the result texts of the single lookup.
    void querycomplete();

    // The controls, each a member under its own name, filled by the controls table.
    CONTROL_MEMBER(GroupBox, GroupBox1);
    CONTROL_MEMBER(EditField, EditField1);
    CONTROL_MEMBER(PushButton, PushButton1);
    CONTROL_MEMBER(EditField, EditField2);
    CONTROL_MEMBER(StaticText, StaticText1);
    CONTROL_MEMBER(StaticText, StaticText2);
    CONTROL_MEMBER(StaticText, StaticText3);
    CONTROL_MEMBER(StaticText, StaticText4);
    CONTROL_MEMBER(StaticText, StaticText5);
    CONTROL_MEMBER(StaticText, StaticText6);
    CONTROL_MEMBER(StaticText, StaticText7);
    CONTROL_MEMBER(Listbox, ListBox1);
    CONTROL_MEMBER(PushButton, PushButton3);
    CONTROL_MEMBER(StaticText, StaticText13);
    CONTROL_MEMBER(TabPanel, TabPanel1);
    CONTROL_MEMBER(StaticText, StaticText11);
    CONTROL_MEMBER(Listbox, ListBox3);
    CONTROL_MEMBER(StaticText, qtime);
    CONTROL_MEMBER(PushButton, PushButton2);
    CONTROL_MEMBER(EditField, EditField4);
    CONTROL_MEMBER(StaticText, StaticText9);
    CONTROL_MEMBER(StaticText, StaticText10);
    CONTROL_MEMBER(EditField, EditField3);
    CONTROL_MEMBER(StaticText, StaticText8);
    CONTROL_MEMBER(StaticText, StaticText12);
    CONTROL_MEMBER(PushButton, PushButton4);
    CONTROL_MEMBER(EditField, EditField6);
    CONTROL_MEMBER(StaticText, StaticText14);
    CONTROL_MEMBER(ComboBox, Combo1);
    CONTROL_MEMBER(StaticText, StaticText15);
    CONTROL_MEMBER(StaticText, StaticText16);
    CONTROL_MEMBER(Listbox, ListBox4);
    CONTROL_MEMBER(StaticText, qtime1);
    CONTROL_MEMBER(StaticText, StaticText17);
    CONTROL_MEMBER(StaticText, StaticText18);

    // The menu entries below the window's menu bar, by name; null where there is none.
    std::shared_ptr<MenuItem> HelpMenu() const;
    std::shared_ptr<AppleMenuItem> HelpAbout() const;
    std::shared_ptr<MenuItem> EditMenu() const;
    std::shared_ptr<MenuItem> EditClear() const;
    std::shared_ptr<MenuItem> EditPaste() const;
    std::shared_ptr<MenuItem> EditCopy() const;
    std::shared_ptr<MenuItem> EditCut() const;
    std::shared_ptr<MenuItem> UntitledMenu0() const;
    std::shared_ptr<MenuItem> EditUndo() const;
    std::shared_ptr<MenuItem> FileMenu() const;
    std::shared_ptr<QuitMenuItem> FileQuit() const;
    std::shared_ptr<MenuItem> UntitledMenu1() const;

private:
    std::shared_ptr<MenuItem> menuEntry(const char* name) const;
};

} // namespace ui

// The single main window, made on first use.
std::shared_ptr<ui::Window1> Window1();
