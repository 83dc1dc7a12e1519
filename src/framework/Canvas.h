#pragma once

#include "framework/Control.h"

// An area to draw in; draws nothing of its own.
class Canvas : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("Canvas"); }

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;
};
