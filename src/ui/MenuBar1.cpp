#include "ui/MenuBar1.h"

namespace ui {

namespace {

// Never destroyed: its menus are toolkit objects, which static destruction must not reach (the
// toolkit may end the process with exit()). The end of the run releases the instance.
std::shared_ptr<MenuBar1>& implicitInstance() {
    static auto* instance = new std::shared_ptr<MenuBar1>;
    return *instance;
}

struct Entry {
    std::shared_ptr<MenuItem> (*make)();
    const char* name;
    const char* text;
    const char* shortcut; // null: never set
};

template <class T> std::shared_ptr<MenuItem> make() {
    auto item = std::make_shared<T>();
    item->Constructor();
    return item;
}

std::shared_ptr<MenuItem> entry(const Entry& e) {
    auto item = e.make();
    item->SetName(QString::fromLatin1(e.name));
    item->SetAutoEnable(true);
    item->SetText(QString::fromUtf8(e.text));
    if (e.shortcut)
        item->SetKeyboardShortcut(QString::fromLatin1(e.shortcut));
    return item;
}

// A menu goes onto the bar before its items; each item is complete before it is appended
// to the menu, found afresh by name.
void buildMenu(MenuBar1& bar, const Entry& menu, std::initializer_list<Entry> items) {
    bar.Append(entry(menu));
    for (const Entry& e : items) {
        auto item = entry(e);
        bar.Child(QString::fromLatin1(menu.name))->Append(item);
    }
}

} // namespace

void MenuBar1::Constructor() {
    Untitled1();
    Untitled2();
    Untitled4();
}

void MenuBar1::Untitled1() {
    buildMenu(*this, {make<MenuItem>, "FileMenu", "&File", ""}, {{make<QuitMenuItem>, "FileQuit", "Quit", "Cmd+Q"}});
}

void MenuBar1::Untitled2() {
    buildMenu(*this, {make<MenuItem>, "EditMenu", "&Edit", ""},
              {
                  {make<MenuItem>, "EditUndo", "Undo", "Cmd+Z"},
                  {make<MenuItem>, "UntitledMenu0", "-", nullptr},
                  {make<MenuItem>, "EditCut", "Cut", "Cmd+X"},
                  {make<MenuItem>, "EditCopy", "Copy", "Cmd+C"},
                  {make<MenuItem>, "EditPaste", "Paste", "Cmd+V"},
                  {make<MenuItem>, "EditClear", "Clear", ""},
              });
}

void MenuBar1::Untitled4() {
    buildMenu(*this, {make<MenuItem>, "HelpMenu", "Help", ""}, {{make<AppleMenuItem>, "HelpAbout", "About", ""}});
}

void ReleaseMenuBar1() { implicitInstance().reset(); }

} // namespace ui

std::shared_ptr<ui::MenuBar1> MenuBar1() {
    auto& instance = ui::implicitInstance();
    if (!instance) {
        auto bar = std::make_shared<ui::MenuBar1>();
        bar->Constructor();
        instance = bar;
    }
    return instance;
}
