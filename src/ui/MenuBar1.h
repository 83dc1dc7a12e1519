#pragma once
// The application's one menu bar: File, Edit and Help.

#include "framework/MenuItem.h"

#include <memory>

namespace ui {

class MenuBar1 : public MenuBar {
public:
    void Constructor() override;
    void Untitled1();
    void Untitled2();
    void Untitled4();
};

// Drops the single instance at the end of the run.
void ReleaseMenuBar1();

} // namespace ui

// The single menu bar, made on first use.
std::shared_ptr<ui::MenuBar1> MenuBar1();
