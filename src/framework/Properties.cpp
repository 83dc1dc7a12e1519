#include "framework/Properties.h"

#include "framework/Text.h"

#include <QtGlobal>
#include <string_view>

bool Value::toBool() const {
    if (auto b = std::get_if<bool>(&m_v))
        return *b;
    return toDouble() != 0;
}

int Value::toInt() const {
    if (auto i = std::get_if<qint64>(&m_v))
        return int(*i);
    return int(toDouble());
}

double Value::toDouble() const {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return Val(v);
            else
                return double(v);
        },
        m_v);
}

QString Value::toString() const {
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("True") : QStringLiteral("False");
            else
                return Str(v);
        },
        m_v);
}

namespace {

#ifdef NDEBUG
bool checkNames = false;
#else
bool checkNames = true;
#endif

// The values this toolkit takes and does nothing with: they matter only to the toolkit the
// layouts were first drawn for, or ask for something no window here does (no anchoring to
// edges in a window of fixed size, no control arrays, no data binding). Every other name a
// layout gives must be acted on.
struct NoEffect {
    const char* layoutClass; // null: any window or control
    const char* names;       // separated by blanks
};
const NoEffect kNoEffect[] = {
    {nullptr, "Index LockLeft LockTop LockRight LockBottom AutoDeactivate DataSource DataField"},
    {"Window", "Frame Composite LiveResize MacProcID"},
    // A one-line field: no lines, scroll bars, styles or tabs of its own; masks and formats are
    // written in the other toolkit's notation.
    {"EditField", "Multiline ScrollbarHorizontal ScrollbarVertical Styled Format Mask AcceptTabs"},
    // No key pushes a cancel button.
    {"PushButton", "Cancel"},
    // A flat list in its sorted order, scrolled by the toolkit.
    {"Listbox", "Hierarchical EnableDragReorder RequiresSelection _ScrollWidth _ScrollOffset"},
    // The canvas takes no keys.
    {"Canvas", "AcceptTabs"},
};

bool listed(const char* names, QLatin1StringView name) {
    for (std::string_view rest = names; !rest.empty();) {
        const size_t end = std::min(rest.find(' '), rest.size());
        if (QLatin1StringView(rest.data(), qsizetype(end)) == name)
            return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

} // namespace

bool HasNoEffect(QLatin1StringView layoutClass, QLatin1StringView name) {
    for (const NoEffect& entry : kNoEffect)
        if ((!entry.layoutClass || layoutClass == QLatin1StringView(entry.layoutClass)) && listed(entry.names, name))
            return true;
    return false;
}

void SetLayoutNameCheck(bool on) { checkNames = on; }

bool LayoutNameCheck() { return checkNames; }

bool PropertyTarget::SetProperty(QLatin1StringView name, const Value& value) {
    if (applyProperty(name, value))
        return true;
    if (checkNames && !HasNoEffect(layoutClass(), name))
        qWarning("%.*s %s: no property %.*s", int(layoutClass().size()), layoutClass().data(), qPrintable(layoutName()),
                 int(name.size()), name.data());
    return false;
}

Properties operator+(Properties a, const Properties& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void SetProperties(PropertyTarget& target, const Properties& values) {
    for (const Property& p : values)
        target.SetProperty(QLatin1StringView(p.name), p.value);
}
