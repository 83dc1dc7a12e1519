/*
 * Wraps a QGroupBox: the Caption property is read from and written to the group box's title, and
 * every other property goes on to Control.
 */
#include "framework/GroupBox.h"

#include <QGroupBox>

QWidget* GroupBox::createWidget(QWidget* parent) { return new QGroupBox(parent); }

QString GroupBox::Caption() const { return static_cast<QGroupBox*>(widget())->title(); }

bool GroupBox::applyProperty(QLatin1StringView name, const Value& value) {
    if (name != QLatin1StringView("Caption"))
        return Control::applyProperty(name, value);
    static_cast<QGroupBox*>(widget())->setTitle(value.toString());
    return true;
}
