#pragma once

#include "framework/Control.h"

class QLineEdit;

// A one-line text field. Return presses the window's default button.
class EditField : public Control {
public:
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    QLineEdit* lineEdit() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(const QString& name, const Value& value) override;
};
