/*
 * Wraps a toolkit push button: a click or Push raises the control's Action event. Caption and
 * Default are applied to the widget, and other names go to Control.
 */
#include "framework/PushButton.h"

#include <QPushButton>

QWidget* PushButton::createWidget(QWidget* parent) {
    auto* b = new QPushButton(parent);
    // Keeps a focused button from becoming the default on its own, so only the Default value
    // decides it.
    b->setAutoDefault(false);
    // The connection's context is the button, so it ends when the widget is destroyed.
    QObject::connect(b, &QPushButton::clicked, b, [this] { raiseEvent(QStringLiteral("Action")); });
    return b;
}

// Relies on widget() being the QPushButton that createWidget made.
QPushButton* PushButton::button() const { return static_cast<QPushButton*>(widget()); }

QString PushButton::Caption() const { return button()->text(); }

void PushButton::Push() {
    if (button()->isEnabled())
        raiseEvent(QStringLiteral("Action"));
}

bool PushButton::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Caption"_L1)
        button()->setText(value.toString());
    else if (name == "Default"_L1) {
        m_default = value.toBool();
        button()->setDefault(m_default);
    } else
        return Control::applyProperty(name, value);
    return true;
}
