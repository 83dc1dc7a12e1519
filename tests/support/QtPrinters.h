#pragma once
// Readable Qt values in test failure messages; long texts print as their start and length.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.left(80).toStdString() << '"';
    if (text.size() > 80)
        *out << "... (" << text.size() << " characters)";
}
