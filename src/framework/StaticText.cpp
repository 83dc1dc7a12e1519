#include "framework/StaticText.h"

#include <QLabel>

QWidget* StaticText::createWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels are made after the fields beside them and often overlap them; a click on the
    // overlap belongs to the field underneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel* StaticText::label() const { return static_cast<QLabel*>(widget()); }

QString StaticText::Text() const { return m_text; }

void StaticText::SetText(const QString& text) {
    m_text = text;
    // Lines may end in carriage returns; the label breaks at line feeds only.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    label()->setText(shown);
}

bool StaticText::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Text"_L1)
        SetText(value.toString());
    else if (name == "TextAlign"_L1) {
        const int a = value.toInt();
        const Qt::Alignment h = a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
        label()->setAlignment(h | Qt::AlignTop);
    } else if (name == "TextColor"_L1) {
        // A palette of its own costs every label a palette pass; the usual black needs none.
        const QColor color = QColor::fromRgb(QRgb(value.toInt()));
        if (label()->palette().color(QPalette::WindowText) != color) {
            QPalette p = label()->palette();
            p.setColor(QPalette::WindowText, color);
            label()->setPalette(p);
        }
    } else if (name == "Multiline"_L1)
        label()->setWordWrap(value.toBool());
    else
        return Control::applyProperty(name, value);
    return true;
}
