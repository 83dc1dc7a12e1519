#pragma once

#include "framework/Control.h"

class QLineEdit;

// A one-line text field. Return presses the window's default button.
class EditField : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("EditField"); }
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    QLineEdit* lineEdit() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;
};
