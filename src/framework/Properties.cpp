/*
 * Converts layout values between the kinds they hold, and keeps and applies named values on a
 * target. Every value goes into the target's map before the subclass's applyProperty sees it. So a
 * name the target does not act on can still be read back. SetProperty calls valuesApplied after
 * its one value; SetProperties calls it once, after the whole list.
 */
#include "framework/Properties.h"

#include "framework/Text.h"

bool Value::toBool() const {
    if (auto b = std::get_if<bool>(&m_v))
        return *b;
    // Numbers and text count as true when non-zero: "2.5" gives true, while "abc" reads as 0 and
    // gives false.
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

bool PropertyTarget::SetProperty(const QString& name, const Value& value) {
    const bool applied = setOne(name, value);
    valuesApplied();
    return applied;
}

bool PropertyTarget::setOne(const QString& name, const Value& value) {
    // The value is kept even when applyProperty returns false, and a later value under the same
    // name replaces it.
    m_values.insert_or_assign(name, value);
    return applyProperty(name, value);
}

const Value* PropertyTarget::GetProperty(const QString& name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

Properties operator+(Properties a, const Properties& b) {
    // Appended, not merged: a name in both lists is applied twice, and b's value is applied last.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void SetProperties(PropertyTarget& target, const Properties& values) {
    for (const Property& p : values)
        target.setOne(QString::fromLatin1(p.name), p.value);
    target.valuesApplied();
}
