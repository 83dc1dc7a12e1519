#pragma once
// Named values applied in order to a window or a control: layout is data.

#include <QString>
#include <variant>
#include <vector>

// One layout value: a flag, a whole number (also colours, as 0xRRGGBB), a real or a text.
class Value {
public:
    Value(bool v) : m_v(v) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(long v) : m_v(qint64(v)) {}
    Value(long long v) : m_v(qint64(v)) {}
    Value(double v) : m_v(v) {}
    Value(const char* v) : m_v(QString::fromUtf8(v)) {}
    Value(QString v) : m_v(std::move(v)) {}

    bool toBool() const;
    int toInt() const;
    double toDouble() const;
    QString toString() const;
    bool operator==(const Value& other) const = default;

private:
    std::variant<bool, qint64, double, QString> m_v;
};

struct Property {
    const char* name;
    Value value;
};
using Properties = std::vector<Property>;

// Something that takes named values.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;

    // Applies one value; false when nothing here acts on the name. With the name check on, a
    // name that nothing acts on and that has no listed reason to be ignored is reported.
    bool SetProperty(QLatin1StringView name, const Value& value);

    // The class its values are listed under ("EditField", "Window") and its own name.
    virtual QLatin1StringView layoutClass() const = 0;
    virtual QString layoutName() const = 0;

protected:
    virtual bool applyProperty(QLatin1StringView name, const Value& value) = 0;
};

// The values of a, then those of b: applied in order, b's values override a's.
Properties operator+(Properties a, const Properties& b);

// Applies each value to the property of that name, in the listed order.
void SetProperties(PropertyTarget& target, const Properties& values);

// True for a value this toolkit takes on that class and does nothing with.
bool HasNoEffect(QLatin1StringView layoutClass, QLatin1StringView name);

// Whether each value set is checked: a name that nothing acts on and that HasNoEffect does not
// list is a mistake in a layout table, and is reported with a warning. On in debug builds.
void SetLayoutNameCheck(bool on);
bool LayoutNameCheck();
