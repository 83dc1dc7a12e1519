#include "framework/EditField.h"

#include "framework/Window.h"

#include <QLineEdit>

QWidget* EditField::createWidget(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { window().pressDefaultButton(); });
    return edit;
}

QLineEdit* EditField::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

QString EditField::Text() const { return lineEdit()->text(); }

void EditField::SetText(const QString& text) { lineEdit()->setText(text); }

bool EditField::ReadOnly() const { return lineEdit()->isReadOnly(); }

bool EditField::applyProperty(const QString& name, const Value& value) {
    if (name == u"Text")
        SetText(value.toString());
    else if (name == u"ReadOnly")
        lineEdit()->setReadOnly(value.toBool());
    else if (name == u"Password")
        lineEdit()->setEchoMode(value.toBool() ? QLineEdit::Password : QLineEdit::Normal);
    else if (name == u"LimitText")
        lineEdit()->setMaxLength(value.toInt() > 0 ? value.toInt() : 32767);
    else if (name == u"Border")
        lineEdit()->setFrame(value.toBool());
    else if (name == u"Alignment") {
        const int a = value.toInt();
        lineEdit()->setAlignment(a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft);
    } else
        return Control::applyProperty(name, value);
    return true;
}
