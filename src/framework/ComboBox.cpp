#include "framework/ComboBox.h"

#include "framework/Window.h"

#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Raises GotFocus when the user moves into the box: by click, key or shortcut. Focus that comes
// back with the window (after a message box, say) is no move of the user's and raises nothing,
// so a handler that shows a message cannot call itself again.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()> gotFocus) : QObject(parent), m_gotFocus(std::move(gotFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_gotFocus();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_gotFocus;
};

} // namespace

QWidget* ComboBox::createWidget(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box->installEventFilter(new FocusWatcher(box, [this] { raiseEvent(QStringLiteral("GotFocus")); }));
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
