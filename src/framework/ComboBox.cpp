#include "framework/ComboBox.h"

#include "framework/Window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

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

    void showPopup() override {
        matchListToText();
        fitListToNames();
        QComboBox::showPopup();
    }

public:
    // Makes the row whose name is the text the current one, or none, keeping the text: a refilled
    // list would otherwise mark its first row.
    void matchListToText() {
        const QString text = currentText();
        const int row = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (row == currentIndex())
            return;
        setCurrentIndex(row); // for no row, this empties the text
        if (currentText() != text)
            setEditText(text);
    }

private:
    // The list opens as wide as its longest name, within the screen; never narrower than the box.
    void fitListToNames() {
        QAbstractItemView* list = view();
        int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
        if (count() > maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        if (const QScreen* shown = screen()) {
            // The frame around the list counts too, or the screen's width is overrun by it.
            const QWidget* frame = list->parentWidget();
            int around = frame->contentsMargins().left() + frame->contentsMargins().right();
            if (const QLayout* layout = frame->layout())
                around += layout->contentsMargins().left() + layout->contentsMargins().right();
            width = std::min(width, shown->availableGeometry().width() - around);
        }
        list->setMinimumWidth(width);
    }

    std::function<void()> m_gotFocus;
};

} // namespace

QWidget* ComboBox::createWidget(QWidget* parent) {
    auto* box = new ComboWidget(parent, [this] { raiseEvent(QStringLiteral("GotFocus")); });
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Completion only adds letters to what was typed, never changes them: the box matches its
    // list with its completer's case rule when the focus leaves, and a case-blind one would turn
    // "united states" into "United States".
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, [this] { window().pressDefaultButton(); });
    return box;
}

QComboBox* ComboBox::comboBox() const { return static_cast<QComboBox*>(widget()); }

QString ComboBox::Text() const { return comboBox()->currentText(); }

void ComboBox::SetText(const QString& text) {
    comboBox()->setEditText(text);
    static_cast<ComboWidget*>(comboBox())->matchListToText();
}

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

bool ComboBox::applyProperty(QLatin1StringView name, const Value& value) {
    using namespace Qt::StringLiterals;
    if (name == "Text"_L1 || name == "InitialValue"_L1) {
        if (name == "InitialValue"_L1)
            for (const QString& line : value.toString().split(u'\r', Qt::SkipEmptyParts))
                AddRow(line);
        else
            SetText(value.toString());
    } else if (name == "ListIndex"_L1)
        SetListIndex(value.toInt());
    else if (name == "AutoComplete"_L1)
        comboBox()->completer()->setCompletionMode(value.toBool() ? QCompleter::InlineCompletion
                                                                  : QCompleter::UnfilteredPopupCompletion);
    else
        return Control::applyProperty(name, value);
    return true;
}
