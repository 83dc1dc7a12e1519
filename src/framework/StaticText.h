#pragma once

#include "framework/Control.h"

class QLabel;

// A label: plain text, never rich text, so "<" and "&" show as typed. It never takes a click:
// the mouse goes to whatever lies beneath it.
class StaticText : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("StaticText"); }
    QString Text() const;
    void SetText(const QString& text);
    QLabel* label() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;

private:
    QString m_text;
};
