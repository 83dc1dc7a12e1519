#pragma once

#include "framework/Control.h"

// A titled frame drawn beneath the controls placed in it.
class GroupBox : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("GroupBox"); }
    QString Caption() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;
};
