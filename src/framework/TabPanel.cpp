/*
 * Tabs whose pages stay empty: the window's controls placed on a tab are shown or hidden through
 * refreshVisibility. A change of selection, from a click or from SetValue, fires currentChanged,
 * and showSelectedTab then refreshes each such control.
 */
#include "framework/TabPanel.h"

#include "framework/Window.h"

#include <QTabWidget>

QWidget* TabPanel::createWidget(QWidget* parent) {
    auto* t = new QTabWidget(parent);
    QObject::connect(t, &QTabWidget::currentChanged, t, [this] { showSelectedTab(); });
    return t;
}

QTabWidget* TabPanel::tabs() const { return static_cast<QTabWidget*>(widget()); }

int TabPanel::Value() const { return tabs()->currentIndex(); }

void TabPanel::SetValue(int tab) { tabs()->setCurrentIndex(tab); }

int TabPanel::TabCount() const { return tabs()->count(); }

QString TabPanel::TabText(int tab) const { return tabs()->tabText(tab); }

void TabPanel::showSelectedTab() {
    // Skips the panel itself and refreshes only the controls whose tabPanel() is this panel.
    for (const auto& c : window().controls())
        if (c.get() != this && c->tabPanel() == this)
            c->refreshVisibility();
}

bool TabPanel::applyProperty(QLatin1StringView name, const ::Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "TabDefinition"_L1) {
        // Tab names separated by carriage returns. The pages stay empty: the controls
        // lie on top of them.
        while (tabs()->count() > 0)
            delete tabs()->widget(0);
        QString text = value.toString();
        const QStringList names =
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
        for (const QString& n : names)
            tabs()->addTab(new QWidget, n);
    } else if (name == "Value"_L1)
        SetValue(value.toInt());
    else if (name == "SmallTabs"_L1)
        tabs()->setAttribute(Qt::WA_MacSmallSize, value.toBool());
    else
        return Control::applyProperty(name, value);
    return true;
}
