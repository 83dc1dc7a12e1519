#include "ui/AboutWindow.h"

#include "app/App.h"
#include "framework/Canvas.h"
#include "framework/StaticText.h"
#include "framework/Text.h"

#include <functional>

namespace ui {

namespace {

// Values the four labels share, and the canvas's class; a control's own values follow them.
const ControlClass<StaticText> kLabel = {{{"TextFont", "System"},
                                          {"TextAlign", 1},
                                          {"TextColor", 0x000000},
                                          {"Italic", false},
                                          {"Underline", false},
                                          {"HelpTag", ""},
                                          {"LockLeft", false},
                                          {"LockTop", false},
                                          {"LockRight", false},
                                          {"LockBottom", false},
                                          {"Index", -2147483648L}}};
// The canvas class carries no shared values, so every value the canvas gets is listed in its own
// entry of the controls table.
const ControlClass<Canvas> kCanvas = {{}};

} // namespace

void AboutWindow::Layout() {
    // The window is fixed in size: Resizeable is false and it has no maximize button, so the
    // MinWidth, MaxWidth and similar bounds only matter if Resizeable is switched on.
    SetProperties(*this, {
                             {"Width", 284},
                             {"Height", 138},
                             {"MinWidth", 64},
                             {"MinHeight", 64},
                             {"MaxWidth", 32000},
                             {"MaxHeight", 32000},
                             {"Resizeable", false},
                             {"LiveResize", false},
                             {"Placement", 2},
                             {"Frame", 0},
                             {"Title", ""},
                             {"Visible", true},
                             {"CloseButton", true},
                             {"MinimizeButton", true},
                             {"MaximizeButton", false},
                             {"MenuBarVisible", true},
                             {"FullScreen", false},
                             {"Composite", false},
                             {"HasBackColor", false},
                             {"MacProcID", 0},
                         });
}

// The controls come only from CreateControls0, so a new control goes into that table rather than
// here.
void AboutWindow::CreateControls() { CreateControls0(); }

void AboutWindow::CreateControls0() {
    // Entries pair a class's shared values, the control's name, the member that receives it, its
    // frame and tab order, its own values and, for two labels, an Open handler. The tab indexes
    // run from 0 to 4 in table order.
    BuildControls({
        {kLabel,
         "StatAppName",
         StatAppName,
         {.left = 20, .top = 14, .width = 244, .height = 16, .tabIndex = 0},
         {{"Text", "Tallowmere"},
          {"TextSize", 14},
          {"Bold", true},
          {"Visible", true},
          {"Enabled", true},
          {"Multiline", false},
          {"AutoDeactivate", false}}},
        {kLabel,
         "StatAppVersion",
         StatAppVersion,
         {.left = 20, .top = 42, .width = 244, .height = 12, .tabIndex = 1},
         {{"Text", "v1.0"},
          {"TextSize", 10},
          {"Bold", false},
          {"Visible", true},
          {"Enabled", true},
          {"Multiline", false},
          {"AutoDeactivate", false}},
         {{"Open", std::bind_front(&AboutWindow::StatAppVersion_Open, this)}}},
        {kLabel,
         "StatAppCopyright",
         StatAppCopyright,
         {.left = 20, .top = 99, .width = 244, .height = 17, .tabIndex = 2},
         {{"Text", "Copyright %1 the Tallowmere contributors"},
          {"TextSize", 10},
          {"Bold", false},
          {"Visible", false},
          {"Enabled", false},
          {"Multiline", true},
          {"AutoDeactivate", false}},
         {{"Open", std::bind_front(&AboutWindow::StatAppCopyright_Open, this)}}},
        {kCanvas,
         "Canvas1",
         Canvas1,
         {.left = -119, .top = 18, .width = 100, .height = 100, .tabIndex = 3},
         {{"Visible", true},
          {"Enabled", true},
          {"EraseBackground", true},
          {"AcceptFocus", false},
          {"AcceptTabs", false},
          {"UseFocusRing", true},
          {"AutoDeactivate", true},
          {"Index", -2147483648L}}},
        {kLabel,
         "StaticText1",
         StaticText1,
         {.left = 20, .top = 67, .width = 244, .height = 30, .tabIndex = 4},
         {{"Text", "Updated by the Tallowmere contributors\rStarted by the Tallowmere project\r"},
          {"TextSize", 10},
          {"Bold", false},
          {"Visible", true},
          {"Enabled", true},
          {"Multiline", true},
          {"AutoDeactivate", true}}},
    });
}

// The text "v1.0" from the controls table is only a placeholder and is replaced here. For major 1,
// minor 2 and bug 0 the label reads "v1.2"; with bug 3 it reads "v1.2.3", because a zero bug
// number is left off.
void AboutWindow::StatAppVersion_Open() {
    StaticText& label = StatAppVersion();
    label.SetText("v" + Str(App()->MajorVersion()) + "." + Str(App()->MinorVersion()));
    if (App()->BugVersion() != 0)
        label.SetText(label.Text() + "." + Str(App()->BugVersion()));
}

void AboutWindow::StatAppCopyright_Open() {
    StaticText& label = StatAppCopyright();
    label.SetText(ReplaceAll(label.Text(), "%1", Str(Date().Year())));
}

} // namespace ui

// The key "AboutWindow" must match ClassName so the window already open is found again instead of
// a second one being made.
std::shared_ptr<ui::AboutWindow> AboutWindow() {
    return ImplicitWindow<ui::AboutWindow>(QStringLiteral("AboutWindow"));
}
