#include "ui/AboutWindow.h"

#include "app/App.h"
#include "framework/Canvas.h"
#include "framework/StaticText.h"
#include "framework/Text.h"

namespace ui {

namespace {

const Properties kLabel = {{"TextFont", "System"}, {"TextAlign", 1},      {"TextColor", 0x000000},
                           {"Italic", false},      {"Underline", false},  {"HelpTag", ""},
                           {"InitialParent", ""},  {"LockLeft", false},   {"LockTop", false},
                           {"LockRight", false},   {"LockBottom", false}, {"Index", -2147483648L}};

} // namespace

void AboutWindow::Layout() {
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

void AboutWindow::CreateControls() { CreateControls0(); }

void AboutWindow::CreateControls0() {
    struct Entry {
        std::unique_ptr<Control> (*make)();
        const char* name;
        Properties values;
    };
    const std::vector<Entry> table = {
        {New<StaticText>, "StatAppName",
         kLabel + Properties{{"Left", 20},
                             {"Top", 14},
                             {"Width", 244},
                             {"Height", 16},
                             {"TabIndex", 0},
                             {"Text", "Tallowmere"},
                             {"TextSize", 14},
                             {"Bold", true},
                             {"Visible", true},
                             {"Enabled", true},
                             {"Multiline", false},
                             {"AutoDeactivate", false}}},
        {New<StaticText>, "StatAppVersion",
         kLabel + Properties{{"Left", 20},
                             {"Top", 42},
                             {"Width", 244},
                             {"Height", 12},
                             {"TabIndex", 1},
                             {"Text", "v1.0"},
                             {"TextSize", 10},
                             {"Bold", false},
                             {"Visible", true},
                             {"Enabled", true},
                             {"Multiline", false},
                             {"AutoDeactivate", false}}},
        {New<StaticText>, "StatAppCopyright",
         kLabel + Properties{{"Left", 20},
                             {"Top", 99},
                             {"Width", 244},
                             {"Height", 17},
                             {"TabIndex", 2},
                             {"Text", "Copyright %1 the Tallowmere contributors"},
                             {"TextSize", 10},
                             {"Bold", false},
                             {"Visible", false},
                             {"Enabled", false},
                             {"Multiline", true},
                             {"AutoDeactivate", false}}},
        {New<Canvas>, "Canvas1",
         Properties{{"Left", -119},
                    {"Top", 18},
                    {"Width", 100},
                    {"Height", 100},
                    {"TabIndex", 3},
                    {"Visible", true},
                    {"Enabled", true},
                    {"EraseBackground", true},
                    {"AcceptFocus", false},
                    {"AcceptTabs", false},
                    {"UseFocusRing", true},
                    {"AutoDeactivate", true},
                    {"InitialParent", ""},
                    {"Index", -2147483648L}}},
        {New<StaticText>, "StaticText1",
         kLabel + Properties{{"Left", 20},
                             {"Top", 67},
                             {"Width", 244},
                             {"Height", 30},
                             {"TabIndex", 4},
                             {"Text", "Updated by the Tallowmere contributors\rStarted by the Tallowmere project\r"},
                             {"TextSize", 10},
                             {"Bold", false},
                             {"Visible", true},
                             {"Enabled", true},
                             {"Multiline", true},
                             {"AutoDeactivate", true}}},
    };
    for (const Entry& entry : table) {
        const QString name = QString::fromLatin1(entry.name);
        AddControl(name, entry.make());
        SetProperties(*RuntimeWindowControlByName(name), entry.values);
        if (name == u"StatAppVersion")
            RuntimeWindowControlByName(name)->InstallInstanceEventHandler(
                QStringLiteral("Open"), ActionHandler([this] { StatAppVersion_Open(); }));
        else if (name == u"StatAppCopyright")
            RuntimeWindowControlByName(name)->InstallInstanceEventHandler(
                QStringLiteral("Open"), ActionHandler([this] { StatAppCopyright_Open(); }));
    }
}

StaticText& AboutWindow::StatAppName() const { return control<StaticText>(QStringLiteral("StatAppName")); }
StaticText& AboutWindow::StatAppVersion() const { return control<StaticText>(QStringLiteral("StatAppVersion")); }
StaticText& AboutWindow::StatAppCopyright() const { return control<StaticText>(QStringLiteral("StatAppCopyright")); }
Canvas& AboutWindow::Canvas1() const { return control<Canvas>(QStringLiteral("Canvas1")); }
StaticText& AboutWindow::StaticText1() const { return control<StaticText>(QStringLiteral("StaticText1")); }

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

std::shared_ptr<ui::AboutWindow> AboutWindow() {
    return ImplicitWindow<ui::AboutWindow>(QStringLiteral("AboutWindow"));
}
