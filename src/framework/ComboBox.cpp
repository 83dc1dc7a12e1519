#include "framework/ComboBox.h"

#include "framework/Window.h"

#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Raises GotFocus when the user moves into the box: by click, key or shortcut. Focus that comes
// back with the window (after a message box, say) is no move of the user's and raises nothing,
// so a handler that shows a message cannot call itself again. An override, not an event filter:
// the box's completer reinstalls its filter on every focus-in, and Qt then hands the same event
// to a filter installed before it a second time.
class ComboWidget : public QComboBox {
public:
    ComboWidget(QWidget* parent, std::function<void()> gotFocus) : QComboBox(parent), m_gotFocus(std::move(gotFocus)) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
            m_gotFocus();
            // A message the handler showed may have left the focus elsewhere.
            if (!hasFocus())
                return;
        }
        // After the handler, so the text it puts back is selected as a Tab into the box selects it.
        QComboBox::focusInEvent(event);
    }

private:
    std::function<void()> m_gotFocus;
};

} // namespace

QWidget* ComboBox::createWidget(QWidget* parent) {
    auto* box = new ComboWidget(parent, [this] { raiseEvent(QStringLiteral("GotFocus")); });
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, [this] { window().pressDefaultButton(); });
    return box;
}

QComboBox* ComboBox::comboBox() const { return static_cast<QComboBox*>(widget()); }

QString ComboBox::Text() const { return comboBox()->currentText(); }

void ComboBox::SetText(const QString& text) { comboBox()->setEditText(text); }

void ComboBox::AddRow(const QString& text) { comboBox()->addItem(text); }

void ComboBox::DeleteAllRows() {
    const QString text = Text();
    comboBox()->clear();
    SetText(text);
}

int ComboBox::ListCount() const { return comboBox()->count(); }

QString ComboBox::List(int index) const { return comboBox()->itemText(index); }

int ComboBox::ListIndex() const { return comboBox()->currentIndex(); }

void ComboBox::SetListIndex(int index) {
    if (index < ListCount())
        comboBox()->setCurrentIndex(index);
}

bool ComboBox::applyProperty(const QString& name, const Value& value) {
    if (name == u"Text" || name == u"InitialValue") {
        if (name == u"InitialValue")
            for (const QString& line : value.toString().split(u'\r', Qt::SkipEmptyParts))
                AddRow(line);
        else
            SetText(value.toString());
    } else if (name == u"ListIndex")
        SetListIndex(value.toInt());
    else if (name == u"AutoComplete")
        comboBox()->completer()->setCompletionMode(value.toBool() ? QCompleter::InlineCompletion
                                                                  : QCompleter::UnfilteredPopupCompletion);
    else
        return Control::applyProperty(name, value);
    return true;
}
