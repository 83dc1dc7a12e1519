#pragma once

#include "framework/Control.h"

// An area to draw in; draws nothing of its own.
class Canvas : public Control {
protected:
    QWidget* createWidget(QWidget* parent) override;
};
