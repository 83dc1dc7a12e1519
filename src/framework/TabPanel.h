#pragma once

#include "framework/Control.h"

class QTabWidget;

// Tabs over a frame; each control placed on a tab shows only while its tab is selected.
class TabPanel : public Control {
public:
    // The selected tab, counting from 0.
    int Value() const;
    void SetValue(int tab);
    int TabCount() const;
    QString TabText(int tab) const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(const QString& name, const ::Value& value) override;

private:
    QTabWidget* tabs() const;
    void showSelectedTab();
};
