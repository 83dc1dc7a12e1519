#include "ui/Window1.h"

#include "app/App.h"
#include "framework/ComboBox.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/GroupBox.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "framework/Text.h"
#include "lookup/GeoIP.h"
#include "ui/MenuBar1.h"

#include <QCollator>
#include <QLocale>
#include <optional>

namespace ui {

namespace {

// Values every control shares, then those of each class; a control's own values follow them.
const Properties kControl = {
    {"Index", -2147483648L}, {"LockLeft", false},  {"LockTop", false},       {"LockRight", false},
    {"LockBottom", false},   {"Visible", true},    {"AutoDeactivate", true}, {"TextFont", "System"},
    {"Italic", false},       {"Underline", false}, {"Enabled", true},        {"HelpTag", ""},
    {"TextSize", 12},        {"Bold", false},      {"TabStop", true},        {"DataSource", ""},
    {"DataField", ""},
};
const Properties kEditField = {
    {"Height", 22},
    {"Border", true},
    {"Multiline", false},
    {"ScrollbarHorizontal", false},
    {"ScrollbarVertical", true},
    {"Styled", false},
    {"Password", false},
    {"UseFocusRing", true},
    {"TextColor", 0x000000},
    {"BackColor", 0xFFFFFF},
    {"Format", ""},
    {"Mask", ""},
    {"LimitText", 0},
    {"AcceptTabs", false},
    {"Alignment", 0},
    {"ReadOnly", false},
};
const Properties kPushButton = {{"Cancel", false}, {"Default", false}};
const Properties kStaticText = {{"TextAlign", 0}, {"TextColor", 0x000000}, {"Multiline", false}};
const Properties kListbox = {
    {"Border", true},
    {"HasHeading", true},
    {"UseFocusRing", true},
    {"ColumnWidths", ""},
    {"HeadingIndex", -1},
    {"ScrollbarHorizontal", false},
    {"ScrollBarVertical", true},
    {"GridLinesHorizontal", 0},
    {"GridLinesVertical", 0},
    {"DefaultRowHeight", -1},
    {"ScrollWidth", -1},
    {"ScrollOffset", 0},
    {"Hierarchical", false},
    {"EnableDrag", false},
    {"EnableDragReorder", false},
    {"RequiresSelection", false},
    {"SelectionType", 0},
    {"ColumnsResizable", false},
    {"AutoHideScrollbars", true},
};
const Properties kTabPanel = {{"SmallTabs", false}, {"Value", 0}};
const Properties kComboBox = {{"UseFocusRing", true}};

const Properties kNoClassValues = {};

struct ControlEntry {
    std::unique_ptr<Control> (*make)();
    const char* name;
    const Properties& classValues;
    Properties values;
};

Properties place(const char* parent, int tab, int left, int top, int width, int height, int tabIndex) {
    return {{"InitialParent", parent}, {"TabPanelIndex", tab}, {"Left", left},        {"Top", top},
            {"Width", width},          {"Height", height},     {"TabIndex", tabIndex}};
}

} // namespace

void Window1::Layout() {
    SetMenuBar(::MenuBar1());
    SetProperties(
        *this, {
                   {"Placement", 0},      {"Width", 493},          {"Height", 557},           {"MinWidth", 64},
                   {"MinHeight", 64},     {"MaxWidth", 32000},     {"MaxHeight", 32000},      {"Frame", 0},
                   {"Composite", false},  {"HasBackColor", false}, {"BackColor", 0xFFFFFF},   {"Title", "Tallowmere"},
                   {"Visible", true},     {"FullScreen", false},   {"MenuBarVisible", true},  {"CloseButton", true},
                   {"Resizeable", false}, {"LiveResize", false},   {"MaximizeButton", false}, {"MinimizeButton", true},
                   {"MacProcID", 0},
               });
}

void Window1::CreateControls() { CreateControls0(); }

void Window1::CreateControls0() {
    const QString updateNote = QStringLiteral(
        "If you want to update the country-data database you must delete/rename the old countryIPdb.rsd, "
        "restart the software and then this button will be enabled.");
    const std::vector<ControlEntry> table = {
        {New<GroupBox>, "GroupBox1", kNoClassValues,
         place("", 0, 7, 101, 477, 166, 0) + Properties{{"Caption", "Single IP Lookup"}, {"Bold", true}}},
        {New<EditField>, "EditField1", kEditField,
         place("GroupBox1", 0, 88, 128, 181, 22, 0) + Properties{{"Text", ""}}},
        {New<PushButton>, "PushButton1", kPushButton,
         place("GroupBox1", 0, 352, 127, 116, 20, 1) + Properties{{"Caption", "Lookup IP"}, {"Default", true}}},
        {New<EditField>, "EditField2", kEditField,
         place("GroupBox1", 0, 20, 157, 451, 22, 10) + Properties{{"Text", ""}, {"ReadOnly", true}}},
        {New<StaticText>, "StaticText1", kStaticText,
         place("GroupBox1", 0, 20, 193, 100, 20, 3) + Properties{{"Text", "IP Block Range:"}}},
        {New<StaticText>, "StaticText2", kStaticText,
         place("GroupBox1", 0, 20, 215, 100, 20, 4) + Properties{{"Text", "Range Code:"}}},
        {New<StaticText>, "StaticText3", kStaticText,
         place("GroupBox1", 0, 20, 238, 100, 20, 5) + Properties{{"Text", "Country  (code):"}}},
        {New<StaticText>, "StaticText4", kStaticText,
         place("GroupBox1", 0, 123, 193, 300, 20, 6) + Properties{{"Text", ""}}},
        {New<StaticText>, "StaticText5", kStaticText,
         place("GroupBox1", 0, 123, 215, 300, 20, 7) + Properties{{"Text", ""}}},
        {New<StaticText>, "StaticText6", kStaticText,
         place("GroupBox1", 0, 123, 238, 300, 20, 8) + Properties{{"Text", ""}}},
        {New<StaticText>, "StaticText7", kStaticText,
         place("GroupBox1", 0, 20, 128, 100, 20, 2) + Properties{{"Text", "IP Address:"}}},
        {New<Listbox>, "ListBox1", kListbox,
         place("", 0, 531, 157, 46, 37, 1) +
             Properties{{"InitialValue", ""}, {"ColumnCount", 5}, {"HelpTag", "for single IP lookup"}}},
        {New<PushButton>, "PushButton3", kPushButton,
         place("", 0, 367, 27, 107, 22, 8) +
             Properties{{"Caption", "Update DB"},
                        {"Enabled", false},
                        {"TextSize", 0},
                        {"HelpTag", "If you want to update the database you must delete/rename the "
                                    "oldcountryIPdb.rsd, restart the software and then this button will be enabled."}}},
        {New<StaticText>, "StaticText13", kStaticText,
         place("", 0, 10, 13, 330, 76, 9) + Properties{{"Text", updateNote}, {"TextSize", 0}, {"Multiline", true}}},
        {New<TabPanel>, "TabPanel1", kTabPanel,
         place("", 0, 10, 276, 474, 267, 2) +
             Properties{{"TabDefinition", "IP Range Lookup\rCountry Block Lookup"}, {"TextSize", 0}, {"Value", 0}}},
        {New<StaticText>, "StaticText11", kStaticText,
         place("TabPanel1", 1, 237, 312, 212, 20, 0) + Properties{{"Text", "Countries Within IP Range:"}}},
        {New<Listbox>, "ListBox3", kListbox,
         place("TabPanel1", 1, 234, 336, 237, 194, 1) + Properties{{"InitialValue", "Country\tIP Blocks"},
                                                                   {"TextSize", 0},
                                                                   {"ColumnCount", 2},
                                                                   {"ColumnWidths", "70%, 30%"}}},
        {New<StaticText>, "qtime", kStaticText,
         place("TabPanel1", 1, 23, 510, 199, 20, 2) + Properties{{"Text", "Query time:"}, {"TextSize", 0}}},
        {New<PushButton>, "PushButton2", kPushButton,
         place("TabPanel1", 1, 76, 412, 132, 20, 5) + Properties{{"Caption", "Lookup Range"}}},
        {New<EditField>, "EditField4", kEditField,
         place("TabPanel1", 1, 76, 369, 132, 22, 4) + Properties{{"Text", "222.255.255.255"}}},
        {New<StaticText>, "StaticText9", kStaticText,
         place("TabPanel1", 1, 33, 370, 56, 20, 6) + Properties{{"Text", "End IP:"}}},
        {New<StaticText>, "StaticText10", kStaticText,
         place("TabPanel1", 1, 130, 347, 53, 20, 7) +
             Properties{{"Text", "TO"}, {"Bold", true}, {"TextColor", 0x3875D7}}},
        {New<EditField>, "EditField3", kEditField,
         place("TabPanel1", 1, 76, 322, 132, 22, 3) + Properties{{"Text", "0.0.0.0"}}},
        {New<StaticText>, "StaticText8", kStaticText,
         place("TabPanel1", 1, 23, 323, 56, 20, 8) + Properties{{"Text", "Begin IP:"}}},
        {New<StaticText>, "StaticText12", kStaticText,
         place("TabPanel1", 2, 237, 312, 212, 20, 0) + Properties{{"Text", "IP Blocks by country:"}}},
        {New<PushButton>, "PushButton4", kPushButton,
         place("TabPanel1", 2, 76, 412, 132, 20, 7) + Properties{{"Caption", "Lookup Blocks"}}},
        {New<EditField>, "EditField6", kEditField,
         place("TabPanel1", 2, 145, 369, 63, 22, 2) + Properties{{"Text", ""}, {"ReadOnly", true}}},
        {New<StaticText>, "StaticText14", kStaticText,
         place("TabPanel1", 2, 33, 370, 114, 20, 3) + Properties{{"Text", "Number of blocks:"}}},
        {New<ComboBox>, "Combo1", kComboBox,
         place("TabPanel1", 2, 76, 322, 132, 22, 6) +
             Properties{{"InitialValue", ""}, {"AutoComplete", true}, {"ListIndex", 0}}},
        {New<StaticText>, "StaticText15", kStaticText,
         place("Combo1", 2, 130, 347, 53, 20, 0) + Properties{{"Text", "TO"}, {"Bold", true}, {"TextColor", 0x3875D7}}},
        {New<StaticText>, "StaticText16", kStaticText,
         place("TabPanel1", 2, 23, 323, 56, 20, 8) + Properties{{"Text", "Country:"}}},
        {New<Listbox>, "ListBox4", kListbox,
         place("TabPanel1", 2, 234, 336, 237, 194, 9) +
             Properties{{"InitialValue", "Beginning\tEnding"}, {"TextSize", 0}, {"ColumnCount", 2}}},
        {New<StaticText>, "qtime1", kStaticText,
         place("TabPanel1", 2, 23, 510, 199, 20, 10) + Properties{{"Text", "Query time:"}, {"TextSize", 0}}},
        {New<StaticText>, "StaticText17", kStaticText,
         place("", 0, 351, 61, 120, 20, 10) + Properties{{"Text", "Database Version"}, {"TextSize", 0}}},
        {New<StaticText>, "StaticText18", kStaticText,
         place("", 0, 354, 83, 107, 20, 11) + Properties{{"Text", ""}, {"TextSize", 0}, {"TextAlign", 1}}},
    };

    // The events the window handles, each bound right after its control's values are applied.
    const std::map<QString, std::pair<QString, EventHandler>> handlers = {
        {"PushButton1", {"Action", ActionHandler([this] { PushButton1_Action(); })}},
        {"PushButton3", {"Action", ActionHandler([this] { PushButton3_Action(); })}},
        {"ListBox3", {"CompareRows", CompareRowsHandler([this](const Listbox& me, int a, int b, int c, int& r) {
                          return ListBox3_CompareRows(me, a, b, c, r);
                      })}},
        {"PushButton2", {"Action", ActionHandler([this] { PushButton2_Action(); })}},
        {"PushButton4", {"Action", ActionHandler([this] { PushButton4_Action(); })}},
        {"Combo1", {"GotFocus", ActionHandler([this] { Combo1_GotFocus(); })}},
        {"ListBox4", {"CompareRows", CompareRowsHandler([this](const Listbox& me, int a, int b, int c, int& r) {
                          return ListBox4_CompareRows(me, a, b, c, r);
                      })}},
    };

    for (const ControlEntry& entry : table) {
        const QString name = QString::fromLatin1(entry.name);
        AddControl(name, entry.make());
        Control& control = *RuntimeWindowControlByName(name);
        SetProperties(control, kControl + entry.classValues + entry.values);
        if (auto h = handlers.find(name); h != handlers.end())
            RuntimeWindowControlByName(name)->InstallInstanceEventHandler(h->second.first, h->second.second);
    }
}

GroupBox& Window1::GroupBox1() const { return control<GroupBox>(QStringLiteral("GroupBox1")); }
EditField& Window1::EditField1() const { return control<EditField>(QStringLiteral("EditField1")); }
PushButton& Window1::PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
EditField& Window1::EditField2() const { return control<EditField>(QStringLiteral("EditField2")); }
StaticText& Window1::StaticText1() const { return control<StaticText>(QStringLiteral("StaticText1")); }
StaticText& Window1::StaticText2() const { return control<StaticText>(QStringLiteral("StaticText2")); }
StaticText& Window1::StaticText3() const { return control<StaticText>(QStringLiteral("StaticText3")); }
StaticText& Window1::StaticText4() const { return control<StaticText>(QStringLiteral("StaticText4")); }
StaticText& Window1::StaticText5() const { return control<StaticText>(QStringLiteral("StaticText5")); }
StaticText& Window1::StaticText6() const { return control<StaticText>(QStringLiteral("StaticText6")); }
StaticText& Window1::StaticText7() const { return control<StaticText>(QStringLiteral("StaticText7")); }
Listbox& Window1::ListBox1() const { return control<Listbox>(QStringLiteral("ListBox1")); }
PushButton& Window1::PushButton3() const { return control<PushButton>(QStringLiteral("PushButton3")); }
StaticText& Window1::StaticText13() const { return control<StaticText>(QStringLiteral("StaticText13")); }
TabPanel& Window1::TabPanel1() const { return control<TabPanel>(QStringLiteral("TabPanel1")); }
StaticText& Window1::StaticText11() const { return control<StaticText>(QStringLiteral("StaticText11")); }
Listbox& Window1::ListBox3() const { return control<Listbox>(QStringLiteral("ListBox3")); }
StaticText& Window1::qtime() const { return control<StaticText>(QStringLiteral("qtime")); }
PushButton& Window1::PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }
EditField& Window1::EditField4() const { return control<EditField>(QStringLiteral("EditField4")); }
StaticText& Window1::StaticText9() const { return control<StaticText>(QStringLiteral("StaticText9")); }
StaticText& Window1::StaticText10() const { return control<StaticText>(QStringLiteral("StaticText10")); }
EditField& Window1::EditField3() const { return control<EditField>(QStringLiteral("EditField3")); }
StaticText& Window1::StaticText8() const { return control<StaticText>(QStringLiteral("StaticText8")); }
StaticText& Window1::StaticText12() const { return control<StaticText>(QStringLiteral("StaticText12")); }
PushButton& Window1::PushButton4() const { return control<PushButton>(QStringLiteral("PushButton4")); }
EditField& Window1::EditField6() const { return control<EditField>(QStringLiteral("EditField6")); }
StaticText& Window1::StaticText14() const { return control<StaticText>(QStringLiteral("StaticText14")); }
ComboBox& Window1::Combo1() const { return control<ComboBox>(QStringLiteral("Combo1")); }
StaticText& Window1::StaticText15() const { return control<StaticText>(QStringLiteral("StaticText15")); }
StaticText& Window1::StaticText16() const { return control<StaticText>(QStringLiteral("StaticText16")); }
Listbox& Window1::ListBox4() const { return control<Listbox>(QStringLiteral("ListBox4")); }
StaticText& Window1::qtime1() const { return control<StaticText>(QStringLiteral("qtime1")); }
StaticText& Window1::StaticText17() const { return control<StaticText>(QStringLiteral("StaticText17")); }
StaticText& Window1::StaticText18() const { return control<StaticText>(QStringLiteral("StaticText18")); }

void Window1::PushButton1_Action() {
    EditField2().SetText(QString());
    GeoIP::getip(EditField1().Text());
}

void Window1::querycomplete() {
    const Listbox& list = ListBox1();
    if (!(list.ListCount() > 0))
        return;
    auto cell = [&list](int column) { return list.Cell(0, column); };
    EditField2().SetText(cell(0) + "," + cell(4) + "," + cell(1) + "," + cell(5) + "," + cell(3) + "," + cell(2));
    StaticText4().SetText(cell(0) + " to " + cell(4));
    StaticText5().SetText(NthField(cell(1), ".", 1) + " to " + NthField(cell(5), ".", 1));
    StaticText6().SetText(cell(2) + " (" + cell(3) + ")");
}

void Window1::PushButton3_Action() {
    MsgBox(QStringLiteral("You can select the latest vendor CSV data from the data vendor's download page.  To cleanly "
                          "update the database, quit the software, rename/ delete the original countryIPdb.rsd file, "
                          "restart the software to create an empty database, then use the update button."));
    GeoIP::updatedb();
}

void Window1::PushButton2_Action() { GeoIP::dostack(EditField4().Text(), EditField3().Text()); }

void Window1::PushButton4_Action() { GeoIP::findbycountry(Combo1().Text()); }

void Window1::Combo1_GotFocus() {
    ComboBox& box = Combo1();
    const QString kept = box.Text();
    box.DeleteAllRows();
    auto db = App()->countryIPdb;
    auto rs = db->SQLSelect(QStringLiteral("SELECT distinct c FROM ips order by c"));
    if (db->Error()) {
        App()->DisplayDatabaseError(false);
        return;
    }
    GeoIP::PopulateComboBox(Combo1(), *rs);
    rs->Close();
    box.SetText(kept);
}

namespace {

// What a cell holds, in the order the kinds sort: empty cells first, then numbers, then
// addresses, then any other text. Every cell has one kind, so a column of mixed cells still
// sorts in one consistent order.
enum class CellKind { Empty, Number, Address, Text };

struct CellKey {
    CellKind kind = CellKind::Empty;
    double value = 0; // a number's value or an address's number
};

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// A number is the whole cell: an optional sign, digits, at most one point, no blanks.
bool isNumber(QStringView text) {
    qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// A dotted IPv4 address is the whole cell: four parts of one to three digits, each 0 to 255.
bool addressNumber(QStringView text, double& number) {
    quint32 value = 0;
    int parts = 0;
    qsizetype i = 0;
    while (parts < 4) {
        int part = 0, digits = 0;
        for (; i < text.size() && isDigit(text[i]) && digits < 3; ++i, ++digits)
            part = part * 10 + (text[i].unicode() - '0');
        if (digits == 0 || part > 255)
            return false;
        value = value << 8 | quint32(part);
        if (++parts < 4 && (i >= text.size() || text[i++] != u'.'))
            return false;
    }
    if (i != text.size())
        return false;
    number = value;
    return true;
}

CellKey keyOf(QStringView text) {
    CellKey key;
    if (text.isEmpty())
        key.kind = CellKind::Empty;
    else if (isNumber(text)) {
        key.kind = CellKind::Number;
        key.value = Val(text.toString());
    } else if (addressNumber(text, key.value))
        key.kind = CellKind::Address;
    else
        key.kind = CellKind::Text;
    return key;
}

// Names sort as desktop lists sort them: by the user's language, ignoring case, "Block 9" before
// "Block 10". The C locale names no language and would compare code points, which puts
// "Åland Islands" after "Zimbabwe"; the language-neutral order (English's) stands in for it.
// A collator is made again only when the locale changes: making one costs more than a sort of
// a short list.
const QCollator& nameCollator() {
    static QCollator collator;
    static std::optional<QLocale> madeFor;
    const QLocale now;
    if (madeFor != now) {
        madeFor = now;
        collator = QCollator(now.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : now);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
    }
    return collator;
}

// -1, 0 or 1 as the first cell sorts before, with or after the second.
int compareCells(QStringView first, QStringView second) {
    const CellKey a = keyOf(first), b = keyOf(second);
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case CellKind::Empty:
        return 0;
    case CellKind::Number:
    case CellKind::Address:
        return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
    case CellKind::Text:
        return nameCollator().compare(first, second);
    }
    return 0;
}

// 1 when the first row's cell sorts after the second's, else -1: equal cells keep their order.
// The cells are read in place: a sort compares many thousands of pairs.
bool compareCellsOfRows(const Listbox& list, int row1, int row2, int column, int& result) {
    result = compareCells(list.CellView(row1, column), list.CellView(row2, column)) > 0 ? 1 : -1;
    return true;
}

} // namespace

// The list that raised the event comes with it: a sort compares many thousands of rows.
bool Window1::ListBox3_CompareRows(const Listbox& me, int row1, int row2, int column, int& result) {
    return compareCellsOfRows(me, row1, row2, column, result);
}

bool Window1::ListBox4_CompareRows(const Listbox& me, int row1, int row2, int column, int& result) {
    return compareCellsOfRows(me, row1, row2, column, result);
}

void Window1::Event_Close() { Quit(0); }

std::shared_ptr<MenuItem> Window1::menuEntry(const char* name) const {
    return MenuBar() ? MenuBar()->Lookup(QString::fromLatin1(name)) : nullptr;
}

std::shared_ptr<MenuItem> Window1::HelpMenu() const { return menuEntry("HelpMenu"); }
std::shared_ptr<AppleMenuItem> Window1::HelpAbout() const {
    return std::dynamic_pointer_cast<AppleMenuItem>(menuEntry("HelpAbout"));
}
std::shared_ptr<MenuItem> Window1::EditMenu() const { return menuEntry("EditMenu"); }
std::shared_ptr<MenuItem> Window1::EditClear() const { return menuEntry("EditClear"); }
std::shared_ptr<MenuItem> Window1::EditPaste() const { return menuEntry("EditPaste"); }
std::shared_ptr<MenuItem> Window1::EditCopy() const { return menuEntry("EditCopy"); }
std::shared_ptr<MenuItem> Window1::EditCut() const { return menuEntry("EditCut"); }
std::shared_ptr<MenuItem> Window1::UntitledMenu0() const { return menuEntry("UntitledMenu0"); }
std::shared_ptr<MenuItem> Window1::EditUndo() const { return menuEntry("EditUndo"); }
std::shared_ptr<MenuItem> Window1::FileMenu() const { return menuEntry("FileMenu"); }
std::shared_ptr<QuitMenuItem> Window1::FileQuit() const {
    return std::dynamic_pointer_cast<QuitMenuItem>(menuEntry("FileQuit"));
}
std::shared_ptr<MenuItem> Window1::UntitledMenu1() const { return menuEntry("UntitledMenu1"); }

} // namespace ui

std::shared_ptr<ui::Window1> Window1() { return ImplicitWindow<ui::Window1>(QStringLiteral("Window1.Window1")); }
