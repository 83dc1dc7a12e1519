#pragma once
// The About window: the program's name, version and credits.

#include "framework/Window.h"

#include <memory>

class Canvas;
class StaticText;

namespace ui {

class AboutWindow : public Window {
public:
    QString ClassName() const override { return QStringLiteral("AboutWindow"); }

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();
    void StatAppVersion_Open();
    void StatAppCopyright_Open();

    // The controls, each under its own name.
    StaticText& StatAppName() const;
    StaticText& StatAppVersion() const;
    StaticText& StatAppCopyright() const;
    Canvas& Canvas1() const;
    StaticText& StaticText1() const;
};

} // namespace ui

// The open About window, or a new one.
std::shared_ptr<ui::AboutWindow> AboutWindow();
