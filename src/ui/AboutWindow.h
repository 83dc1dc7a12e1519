#pragma once
// The About window: the program's name, version and credits.

#include "framework/Window.h"

#include <memory>

namespace ui {

class AboutWindow : public Window {
public:
    QString ClassName() const override { return QStringLiteral("AboutWindow"); }

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void StatAppVersion_Open();
    void StatAppCopyright_Open();
};

} // namespace ui

// The open About window, or a new one.
std::shared_ptr<ui::AboutWindow> AboutWindow();
