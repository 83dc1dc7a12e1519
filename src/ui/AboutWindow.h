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

    // The controls, each a member under its own name, filled by the controls table.
    CONTROL_MEMBER(StaticText, StatAppName);
    CONTROL_MEMBER(StaticText, StatAppVersion);
    CONTROL_MEMBER(StaticText, StatAppCopyright);
    CONTROL_MEMBER(Canvas, Canvas1);
    CONTROL_MEMBER(StaticText, StaticText1);
};

} // namespace ui

// The open About window, or a new one.
std::shared_ptr<ui::AboutWindow> AboutWindow();
