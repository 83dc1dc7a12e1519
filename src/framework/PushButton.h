#pragma once

#include "framework/Control.h"

class QPushButton;

// Raises Action when pushed.
class PushButton : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("PushButton"); }
    QString Caption() const;
    bool Default() const { return m_default; }
    // Pushes the button as a click does: raises Action when the button is enabled.
    void Push();

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;

private:
    QPushButton* button() const;
    bool m_default = false;
};
