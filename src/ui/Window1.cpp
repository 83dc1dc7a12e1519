/*
 * Builds the main window and ties its controls to the lookups in GeoIP. The buttons pass the edit
 * fields' text to getip, dostack, findbycountry and updatedb, and getip calls back querycomplete,
 * which spreads the first result row over the single lookup's fields. Each control starts from the
 * values every control shares, then those of its class, then its own entry. The two result lists
 * sort through one comparison that sorts cells as empty, number, dotted address or text and
 * compares within that kind. Menu items are looked up by name in the window's menu bar on each
 * call.
 */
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
#include <functional>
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
// Edit fields default to one line, 22 high, editable and with no format, mask or length limit;
// entries such as EditField2 switch ReadOnly on for themselves.
const Properties kEditFieldValues = {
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
// Neither Cancel nor Default is set by the class; PushButton1 alone sets Default, so pressing
// Return runs the single IP lookup.
const Properties kPushButtonValues = {{"Cancel", false}, {"Default", false}};
// Static texts are single line and left aligned by default; the update note and StaticText18
// override Multiline and TextAlign in their own entries.
const Properties kStaticTextValues = {{"TextAlign", 0}, {"TextColor", 0x000000}, {"Multiline", false}};
// HeadingIndex -1 and no sort column by default; PopulateListBox sorts again only when the user
// has picked a column, which then goes through the CompareRows handlers below.
const Properties kListboxValues = {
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
    {"_ScrollWidth", -1},
    {"_ScrollOffset", 0},
    {"Hierarchical", false},
    {"EnableDrag", false},
    {"EnableDragReorder", false},
    {"RequiresSelection", false},
    {"SelectionType", 0},
    {"ColumnsResizable", false},
    {"AutoHideScrollbars", true},
};
// Value 0 for the tab panel means it opens on its first tab unless an entry sets otherwise.
const Properties kTabPanelValues = {{"SmallTabs", false}, {"Value", 0}};
const Properties kComboBoxValues = {{"UseFocusRing", true}};

// Each class pairs the shared control values with its own additions through the + of Properties;
// the group box adds nothing.
const ControlClass<GroupBox> kGroupBox = {kControl};
const ControlClass<EditField> kEditField = {kControl + kEditFieldValues};
const ControlClass<PushButton> kPushButton = {kControl + kPushButtonValues};
const ControlClass<StaticText> kStaticText = {kControl + kStaticTextValues};
const ControlClass<Listbox> kListbox = {kControl + kListboxValues};
const ControlClass<TabPanel> kTabPanel = {kControl + kTabPanelValues};
const ControlClass<ComboBox> kComboBox = {kControl + kComboBoxValues};

} // namespace

// The menu bar is fetched, and on its first use made, before the window's properties are set, so
// the window already holds its bar when it is shown.
void Window1::Layout() {
    // ::MenuBar1() returns the one shared bar, so every window that sets it points at the same
    // menus.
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
    // The same note appears as PushButton3's help tag. The button starts disabled in the table,
    // and updatedb disables it again after a successful import.
    const QString updateNote = QStringLiteral(
        "If you want to update the country-data database you must delete/rename the old countryIPdb.rsd, "
        "restart the software and then this button will be enabled.");
    // Controls with a parent are placed inside it, and those with a .tab value go onto that page
    // of TabPanel1: page 1 holds the range lookup and page 2 the country lookup. ListBox1 lies
    // outside the window's 493 width and is used only as a holder for getip's result rows, which
    // querycomplete reads.
    BuildControls({
        {kGroupBox,
         "GroupBox1",
         GroupBox1,
         {.left = 7, .top = 101, .width = 477, .height = 166, .tabIndex = 0},
         {{"Caption", "Single IP Lookup"}, {"Bold", true}}},
        {kEditField,
         "EditField1",
         EditField1,
         {.parent = &GroupBox1, .left = 88, .top = 128, .width = 181, .height = 22, .tabIndex = 0},
         {{"Text", ""}}},
        {kPushButton,
         "PushButton1",
         PushButton1,
         {.parent = &GroupBox1, .left = 352, .top = 127, .width = 116, .height = 20, .tabIndex = 1},
         {{"Caption", "Lookup IP"}, {"Default", true}},
         {{"Action", std::bind_front(&Window1::PushButton1_Action, this)}}},
        {kEditField,
         "EditField2",
         EditField2,
         {.parent = &GroupBox1, .left = 20, .top = 157, .width = 451, .height = 22, .tabIndex = 10},
         {{"Text", ""}, {"ReadOnly", true}}},
        {kStaticText,
         "StaticText1",
         StaticText1,
         {.parent = &GroupBox1, .left = 20, .top = 193, .width = 100, .height = 20, .tabIndex = 3},
         {{"Text", "IP Block Range:"}}},
        {kStaticText,
         "StaticText2",
         StaticText2,
         {.parent = &GroupBox1, .left = 20, .top = 215, .width = 100, .height = 20, .tabIndex = 4},
         {{"Text", "Range Code:"}}},
        {kStaticText,
         "StaticText3",
         StaticText3,
         {.parent = &GroupBox1, .left = 20, .top = 238, .width = 100, .height = 20, .tabIndex = 5},
         {{"Text", "Country  (code):"}}},
        {kStaticText,
         "StaticText4",
         StaticText4,
         {.parent = &GroupBox1, .left = 123, .top = 193, .width = 300, .height = 20, .tabIndex = 6},
         {{"Text", ""}}},
        {kStaticText,
         "StaticText5",
         StaticText5,
         {.parent = &GroupBox1, .left = 123, .top = 215, .width = 300, .height = 20, .tabIndex = 7},
         {{"Text", ""}}},
        {kStaticText,
         "StaticText6",
         StaticText6,
         {.parent = &GroupBox1, .left = 123, .top = 238, .width = 300, .height = 20, .tabIndex = 8},
         {{"Text", ""}}},
        {kStaticText,
         "StaticText7",
         StaticText7,
         {.parent = &GroupBox1, .left = 20, .top = 128, .width = 100, .height = 20, .tabIndex = 2},
         {{"Text", "IP Address:"}}},
        {kListbox,
         "ListBox1",
         ListBox1,
         {.left = 531, .top = 157, .width = 46, .height = 37, .tabIndex = 1},
         {{"InitialValue", ""}, {"ColumnCount", 5}, {"HelpTag", "for single IP lookup"}}},
        {kPushButton,
         "PushButton3",
         PushButton3,
         {.left = 367, .top = 27, .width = 107, .height = 22, .tabIndex = 8},
         {{"Caption", "Update DB"},
          {"Enabled", false},
          {"TextSize", 0},
          {"HelpTag", "If you want to update the database you must delete/rename the oldcountryIPdb.rsd, restart the "
                      "software and then this button will be enabled."}},
         {{"Action", std::bind_front(&Window1::PushButton3_Action, this)}}},
        {kStaticText,
         "StaticText13",
         StaticText13,
         {.left = 10, .top = 13, .width = 330, .height = 76, .tabIndex = 9},
         {{"Text", updateNote}, {"TextSize", 0}, {"Multiline", true}}},
        {kTabPanel,
         "TabPanel1",
         TabPanel1,
         {.left = 10, .top = 276, .width = 474, .height = 267, .tabIndex = 2},
         {{"TabDefinition", "IP Range Lookup\rCountry Block Lookup"}, {"TextSize", 0}, {"Value", 0}}},
        {kStaticText,
         "StaticText11",
         StaticText11,
         {.parent = &TabPanel1, .tab = 1, .left = 237, .top = 312, .width = 212, .height = 20, .tabIndex = 0},
         {{"Text", "Countries Within IP Range:"}}},
        {kListbox,
         "ListBox3",
         ListBox3,
         {.parent = &TabPanel1, .tab = 1, .left = 234, .top = 336, .width = 237, .height = 194, .tabIndex = 1},
         {{"InitialValue", "Country\tIP Blocks"}, {"TextSize", 0}, {"ColumnCount", 2}, {"ColumnWidths", "70%, 30%"}},
         {{"CompareRows", std::bind_front(&Window1::ListBox3_CompareRows, this)}}},
        {kStaticText,
         "qtime",
         qtime,
         {.parent = &TabPanel1, .tab = 1, .left = 23, .top = 510, .width = 199, .height = 20, .tabIndex = 2},
         {{"Text", "Query time:"}, {"TextSize", 0}}},
        {kPushButton,
         "PushButton2",
         PushButton2,
         {.parent = &TabPanel1, .tab = 1, .left = 76, .top = 412, .width = 132, .height = 20, .tabIndex = 5},
         {{"Caption", "Lookup Range"}},
         {{"Action", std::bind_front(&Window1::PushButton2_Action, this)}}},
        {kEditField,
         "EditField4",
         EditField4,
         {.parent = &TabPanel1, .tab = 1, .left = 76, .top = 369, .width = 132, .height = 22, .tabIndex = 4},
         {{"Text", "222.255.255.255"}}},
        {kStaticText,
         "StaticText9",
         StaticText9,
         {.parent = &TabPanel1, .tab = 1, .left = 33, .top = 370, .width = 56, .height = 20, .tabIndex = 6},
         {{"Text", "End IP:"}}},
        {kStaticText,
         "StaticText10",
         StaticText10,
         {.parent = &TabPanel1, .tab = 1, .left = 130, .top = 347, .width = 53, .height = 20, .tabIndex = 7},
         {{"Text", "TO"}, {"Bold", true}, {"TextColor", 0x3875D7}}},
        {kEditField,
         "EditField3",
         EditField3,
         {.parent = &TabPanel1, .tab = 1, .left = 76, .top = 322, .width = 132, .height = 22, .tabIndex = 3},
         {{"Text", "0.0.0.0"}}},
        {kStaticText,
         "StaticText8",
         StaticText8,
         {.parent = &TabPanel1, .tab = 1, .left = 23, .top = 323, .width = 56, .height = 20, .tabIndex = 8},
         {{"Text", "Begin IP:"}}},
        {kStaticText,
         "StaticText12",
         StaticText12,
         {.parent = &TabPanel1, .tab = 2, .left = 237, .top = 312, .width = 212, .height = 20, .tabIndex = 0},
         {{"Text", "IP Blocks by country:"}}},
        {kPushButton,
         "PushButton4",
         PushButton4,
         {.parent = &TabPanel1, .tab = 2, .left = 76, .top = 412, .width = 132, .height = 20, .tabIndex = 7},
         {{"Caption", "Lookup Blocks"}},
         {{"Action", std::bind_front(&Window1::PushButton4_Action, this)}}},
        {kEditField,
         "EditField6",
         EditField6,
         {.parent = &TabPanel1, .tab = 2, .left = 145, .top = 369, .width = 63, .height = 22, .tabIndex = 2},
         {{"Text", ""}, {"ReadOnly", true}}},
        {kStaticText,
         "StaticText14",
         StaticText14,
         {.parent = &TabPanel1, .tab = 2, .left = 33, .top = 370, .width = 114, .height = 20, .tabIndex = 3},
         {{"Text", "Number of blocks:"}}},
        {kComboBox,
         "Combo1",
         Combo1,
         {.parent = &TabPanel1, .tab = 2, .left = 76, .top = 322, .width = 132, .height = 22, .tabIndex = 6},
         {{"InitialValue", ""}, {"AutoComplete", true}, {"ListIndex", 0}},
         {{"GotFocus", std::bind_front(&Window1::Combo1_GotFocus, this)}}},
        {kStaticText,
         "StaticText15",
         StaticText15,
         {.parent = &Combo1, .tab = 2, .left = 130, .top = 347, .width = 53, .height = 20, .tabIndex = 0},
         {{"Text", "TO"}, {"Bold", true}, {"TextColor", 0x3875D7}}},
        {kStaticText,
         "StaticText16",
         StaticText16,
         {.parent = &TabPanel1, .tab = 2, .left = 23, .top = 323, .width = 56, .height = 20, .tabIndex = 8},
         {{"Text", "Country:"}}},
        {kListbox,
         "ListBox4",
         ListBox4,
         {.parent = &TabPanel1, .tab = 2, .left = 234, .top = 336, .width = 237, .height = 194, .tabIndex = 9},
         {{"InitialValue", "Beginning\tEnding"}, {"TextSize", 0}, {"ColumnCount", 2}},
         {{"CompareRows", std::bind_front(&Window1::ListBox4_CompareRows, this)}}},
        {kStaticText,
         "qtime1",
         qtime1,
         {.parent = &TabPanel1, .tab = 2, .left = 23, .top = 510, .width = 199, .height = 20, .tabIndex = 10},
         {{"Text", "Query time:"}, {"TextSize", 0}}},
        {kStaticText,
         "StaticText17",
         StaticText17,
         {.left = 351, .top = 61, .width = 120, .height = 20, .tabIndex = 10},
         {{"Text", "Database Version"}, {"TextSize", 0}}},
        {kStaticText,
         "StaticText18",
         StaticText18,
         {.left = 354, .top = 83, .width = 107, .height = 20, .tabIndex = 11},
         {{"Text", ""}, {"TextSize", 0}, {"TextAlign", 1}}},
    });
}

// EditField2 is cleared first. An address with no block leaves ListBox1 empty, querycomplete then
// returns early, and so no earlier result stays shown.
void Window1::PushButton1_Action() {
    EditField2().SetText(QString());
    GeoIP::getip(EditField1().Text());
}

// getip calls this after filling ListBox1. Only row 0 is read, so when several blocks match, the
// fields show the first one in the list's order.
void Window1::querycomplete() {
    const Listbox& list = ListBox1();
    // With no rows, every result field keeps what it had, which for EditField2 is the empty text
    // PushButton1_Action set.
    if (!(list.ListCount() > 0))
        return;
    // The cells are read by position, so this depends on the column order of getip's select *
    // result; a change in the table's columns moves what each field shows.
    auto cell = [&list](int column) { return list.Cell(0, column); };
    // Six cells joined by commas in the order 0, 4, 1, 5, 3, 2.
    EditField2().SetText(cell(0) + "," + cell(4) + "," + cell(1) + "," + cell(5) + "," + cell(3) + "," + cell(2));
    StaticText4().SetText(cell(0) + " to " + cell(4));
    StaticText5().SetText(NthField(cell(1), ".", 1) + " to " + NthField(cell(5), ".", 1));
    StaticText6().SetText(cell(2) + " (" + cell(3) + ")");
}

// The message box comes first, so the user reads the instructions before updatedb opens the file
// dialog.
void Window1::PushButton3_Action() {
    MsgBox(QStringLiteral("You can select the latest vendor CSV data from the data vendor's download page.  To cleanly "
                          "update the database, quit the software, rename/ delete the original countryIPdb.rsd file, "
                          "restart the software to create an empty database, then use the update button."));
    GeoIP::updatedb();
}

// dostack takes the end address first, so EditField4 (End IP) comes before EditField3 (Begin IP)
// here.
void Window1::PushButton2_Action() { GeoIP::dostack(EditField4().Text(), EditField3().Text()); }

// The combo box's typed text goes as is; findbycountry binds it as a parameter, so a name that is
// not in the list finds no blocks.
void Window1::PushButton4_Action() { GeoIP::findbycountry(Combo1().Text()); }

// The country list is rebuilt on each focus so that an import done since the last focus shows up.
// The text the user typed is kept and put back after the rows are replaced.
void Window1::Combo1_GotFocus() {
    ComboBox& box = Combo1();
    const QString kept = box.Text();
    box.DeleteAllRows();
    auto db = App()->countryIPdb;
    // One row per distinct country name in c, already sorted by the query; PopulateComboBox makes
    // one entry per field, so one entry per country.
    auto rs = db->SQLSelect(QStringLiteral("SELECT distinct c FROM ips order by c"));
    // On a query error the method returns before the kept text is restored, and the rows deleted
    // above stay gone.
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

// The key computed once per cell per comparison; value is meaningful only for Number and Address.
struct CellKey {
    CellKind kind = CellKind::Empty;
    double value = 0; // a number's value or an address's number
};

// Only ASCII 0 to 9 count. QChar::isDigit would also accept other scripts' digits, which Val and
// the address parser would not read as numbers.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// A number is the whole cell: an optional sign, digits, at most one point, no blanks.
bool isNumber(QStringView text) {
    // One leading sign is skipped. A lone "-" or "+" has no digits and so is not a number.
    qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // Examples: "12.5" and "+7" are numbers; "1.2.3" fails at the second point, "." has no digit,
    // and "1 2" fails at the blank.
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
        // At most three digits are read per part, so "1234.0.0.0" reads 123 and then fails on the
        // 4 where a dot is needed. Leading zeros are accepted: "010" is 10.
        for (; i < text.size() && isDigit(text[i]) && digits < 3; ++i, ++digits)
            part = part * 10 + (text[i].unicode() - '0');
        if (digits == 0 || part > 255)
            return false;
        value = value << 8 | quint32(part);
        // A dot is required, and consumed, only after the first three parts; after the fourth the
        // loop ends without reading further.
        if (++parts < 4 && (i >= text.size() || text[i++] != u'.'))
            return false;
    }
    // Any text after the fourth part, such as ".5" in "1.2.3.4.5" or a trailing blank, rejects the
    // cell.
    if (i != text.size())
        return false;
    number = value;
    return true;
}

// The number test runs first. An address has three dots, which isNumber rejects, so no cell fits
// both kinds; "1.2" is a number.
CellKey keyOf(QStringView text) {
    CellKey key;
    if (text.isEmpty())
        key.kind = CellKind::Empty;
    else if (isNumber(text)) {
        key.kind = CellKind::Number;
        // The number is read again by Val, which accepts the same sign, digits and single point
        // that isNumber allowed.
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
    // Both statics live for the whole run. madeFor starts empty, so the first call always builds
    // the collator.
    static QCollator collator;
    static std::optional<QLocale> madeFor;
    // The current default QLocale is read on each call, so a change of the default locale takes
    // effect at the next comparison.
    const QLocale now;
    if (madeFor != now) {
        madeFor = now;
        // A default locale whose language is C is replaced by English (United States); any other
        // locale is used as is.
        collator = QCollator(now.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : now);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode compares runs of digits by value, which gives "Block 9" before "Block 10".
        collator.setNumericMode(true);
    }
    return collator;
}

// -1, 0 or 1 as the first cell sorts before, with or after the second.
int compareCells(QStringView first, QStringView second) {
    // Both cells are classified on every call; nothing is cached between the comparisons of a
    // sort.
    const CellKey a = keyOf(first), b = keyOf(second);
    // Different kinds compare by the enum's order, so any number sorts before any address and any
    // address before any text.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case CellKind::Empty:
        // Two empty cells count as equal.
        return 0;
    case CellKind::Number:
    case CellKind::Address:
        return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
    case CellKind::Text:
        // The collator's result may be any negative or positive number; compareCellsOfRows only
        // tests whether it is above zero.
        return nameCollator().compare(first, second);
    }
    return 0;
}

// 1 when the first row's cell sorts after the second's, else -1: equal cells keep their order.
// The cells are read in place: a sort compares many thousands of pairs.
bool compareCellsOfRows(const Listbox& list, int row1, int row2, int column, int& result) {
    // A result of 0 maps to -1, the same as "before". The method always returns true.
    result = compareCells(list.CellView(row1, column), list.CellView(row2, column)) > 0 ? 1 : -1;
    return true;
}

} // namespace

// The list that raised the event comes with it: a sort compares many thousands of rows.
bool Window1::ListBox3_CompareRows(const Listbox& me, int row1, int row2, int column, int& result) {
    // ListBox3 and ListBox4 share the same comparison, so both sort columns of names, counts and
    // addresses the same way.
    return compareCellsOfRows(me, row1, row2, column, result);
}

bool Window1::ListBox4_CompareRows(const Listbox& me, int row1, int row2, int column, int& result) {
    return compareCellsOfRows(me, row1, row2, column, result);
}

// Closing the main window ends the program with exit code 0, even while other windows such as the
// About window are open.
void Window1::Event_Close() { Quit(0); }

// The item is looked up by name on each call. The result is null when the window has no menu bar
// or the bar has no item of that name.
std::shared_ptr<MenuItem> Window1::menuEntry(const char* name) const {
    return MenuBar() ? MenuBar()->Lookup(QString::fromLatin1(name)) : nullptr;
}

std::shared_ptr<MenuItem> Window1::HelpMenu() const { return menuEntry("HelpMenu"); }
// The cast yields null if the item under "HelpAbout" is not an AppleMenuItem; MenuBar1 builds it
// as one.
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
// The cast yields null if the item under "FileQuit" is not a QuitMenuItem; MenuBar1 builds it as
// one.
std::shared_ptr<QuitMenuItem> Window1::FileQuit() const {
    return std::dynamic_pointer_cast<QuitMenuItem>(menuEntry("FileQuit"));
}
std::shared_ptr<MenuItem> Window1::UntitledMenu1() const { return menuEntry("UntitledMenu1"); }

} // namespace ui

// ImplicitWindow is given the key "Window1.Window1", unlike the About window's "AboutWindow", so
// the two windows are kept under different keys.
std::shared_ptr<ui::Window1> Window1() { return ImplicitWindow<ui::Window1>(QStringLiteral("Window1.Window1")); }
