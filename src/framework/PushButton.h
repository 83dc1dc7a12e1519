#pragma once

#include "framework/Control.h"

class QPushButton;

// Raises Action when pushed.
class PushButton : public Control {
public:
    QString Caption() const;
    bool Default() const { return m_default; }
    // Pushes the button as a click does: raises Action when the button is enabled.
    void Push();

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(const QString& name, const Value& value) override;

private:
    QPushButton* button() const;
    bool m_default = false;
};
