#pragma once

#include "framework/Control.h"

class QTabWidget;

// Tabs over a frame; each control placed on a tab shows only while its tab is selected.
class TabPanel : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("TabPanel"); }
    // The selected tab, counting from 0.
    int Value() const;
    void SetValue(int tab);
    int TabCount() const;
    QString TabText(int tab) const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const ::Value& value) override;

private:
    QTabWidget* tabs() const;
    void showSelectedTab();
};
