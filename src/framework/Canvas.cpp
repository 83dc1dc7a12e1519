/*
 * Makes a plain widget that takes no focus, handles EraseBackground and AcceptFocus itself, and
 * passes every other property to Control.
 */
#include "framework/Canvas.h"

#include <QWidget>

QWidget* Canvas::createWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

bool Canvas::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "EraseBackground"_L1)
        widget()->setAutoFillBackground(value.toBool());
    else if (name == "AcceptFocus"_L1)
        widget()->setFocusPolicy(value.toBool() ? Qt::StrongFocus : Qt::NoFocus);
    else
        return Control::applyProperty(name, value);
    return true;
}
