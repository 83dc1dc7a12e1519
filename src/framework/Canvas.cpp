#include "framework/Canvas.h"

#include <QWidget>

QWidget* Canvas::createWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}
