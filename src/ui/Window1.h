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

    // The controls, each under its own name.
    GroupBox& GroupBox1() const;
    EditField& EditField1() const;
    PushButton& PushButton1() const;
    EditField& EditField2() const;
    StaticText& StaticText1() const;
    StaticText& StaticText2() const;
    StaticText& StaticText3() const;
    StaticText& StaticText4() const;
    StaticText& StaticText5() const;
    StaticText& StaticText6() const;
    StaticText& StaticText7() const;
    Listbox& ListBox1() const;
    PushButton& PushButton3() const;
    StaticText& StaticText13() const;
    TabPanel& TabPanel1() const;
    StaticText& StaticText11() const;
    Listbox& ListBox3() const;
    StaticText& qtime() const;
    PushButton& PushButton2() const;
    EditField& EditField4() const;
    StaticText& StaticText9() const;
    StaticText& StaticText10() const;
    EditField& EditField3() const;
    StaticText& StaticText8() const;
    StaticText& StaticText12() const;
    PushButton& PushButton4() const;
    EditField& EditField6() const;
    StaticText& StaticText14() const;
    ComboBox& Combo1() const;
    StaticText& StaticText15() const;
    StaticText& StaticText16() const;
    Listbox& ListBox4() const;
    StaticText& qtime1() const;
    StaticText& StaticText17() const;
    StaticText& StaticText18() const;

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
