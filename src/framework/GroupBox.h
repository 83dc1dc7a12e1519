#pragma once

#include "framework/Control.h"

// A titled frame drawn beneath the controls placed in it.
class GroupBox : public Control {
public:
    QString Caption() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(const QString& name, const Value& value) override;
};
