/*
 * Backs EditField with a QLineEdit and sends Return to the window's default button. Named layout
 * properties become line-edit settings, and names it does not know go to Control.
 */
#include "framework/EditField.h"

#include "framework/Window.h"

#include <QLineEdit>

QWidget* EditField::createWidget(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // The line edit is the connection's context, so the connection ends when the widget is
    // destroyed.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { window().pressDefaultButton(); });
    return edit;
}

// Relies on widget() being the QLineEdit that createWidget made.
QLineEdit* EditField::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

QString EditField::Text() const { return lineEdit()->text(); }

void EditField::SetText(const QString& text) { lineEdit()->setText(text); }

bool EditField::ReadOnly() const { return lineEdit()->isReadOnly(); }

bool EditField::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Text"_L1)
        SetText(value.toString());
    else if (name == "ReadOnly"_L1)
        lineEdit()->setReadOnly(value.toBool());
    else if (name == "Password"_L1)
        lineEdit()->setEchoMode(value.toBool() ? QLineEdit::Password : QLineEdit::Normal);
    else if (name == "LimitText"_L1)
        lineEdit()->setMaxLength(value.toInt() > 0 ? value.toInt() : 32767);
    else if (name == "Border"_L1)
        lineEdit()->setFrame(value.toBool());
    else if (name == "Alignment"_L1) {
        const int a = value.toInt();
        // Alignment 2 centres and 3 aligns right; any other value, including 1, aligns left.
        lineEdit()->setAlignment(a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft);
    } else if (name == "TextColor"_L1 || name == "BackColor"_L1) {
        // Only for a field in use: a disabled one keeps the style's greyed look.
        const QPalette::ColorRole role = name == "TextColor"_L1 ? QPalette::Text : QPalette::Base;
        // The integer is read as an RGB value, for example 0xFF0000 gives red.
        const QColor color = QColor::fromRgb(QRgb(value.toInt()));
        QPalette p = lineEdit()->palette();
        p.setColor(QPalette::Active, role, color);
        p.setColor(QPalette::Inactive, role, color);
        lineEdit()->setPalette(p);
    } else
        return Control::applyProperty(name, value);
    return true;
}
