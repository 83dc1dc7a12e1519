#pragma once
// Named values applied in order to a window or a control: layout is data.

#include <QString>
#include <initializer_list>
#include <map>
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

// Something that takes named values. Values whose meaning is the toolkit's alone are
// accepted and kept, so they can be read back.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;

    // Applies one value; false when the name is not a property this object acts on
    // (the value is still kept).
    bool SetProperty(const QString& name, const Value& value);
    // The last value set under the name, if any.
    const Value* GetProperty(const QString& name) const;

protected:
    virtual bool applyProperty(const QString& name, const Value& value) = 0;
    // After a run of values: what several values decide together is applied here, once.
    virtual void valuesApplied() {}

private:
    friend void SetProperties(PropertyTarget& target, const Properties& values);
    bool setOne(const QString& name, const Value& value);

    std::map<QString, Value> m_values;
};

// The values of a, then those of b: applied in order, b's values override a's.
Properties operator+(Properties a, const Properties& b);

// Applies each value to the property of that name, in the listed order.
void SetProperties(PropertyTarget& target, const Properties& values);
