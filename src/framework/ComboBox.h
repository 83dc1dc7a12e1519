#pragma once

#include "framework/Control.h"

class QComboBox;

// An editable text with a list to choose from; raises GotFocus when the user moves into it.
class ComboBox : public Control {
public:
    QLatin1StringView layoutClass() const override { return QLatin1StringView("ComboBox"); }
    QString Text() const;
    void SetText(const QString& text);
    void AddRow(const QString& text);
    // Empties the list; the text stays.
    void DeleteAllRows();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    void SetListIndex(int index);
    QComboBox* comboBox() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool applyProperty(QLatin1StringView name, const Value& value) override;
};
