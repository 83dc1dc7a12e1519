#pragma once
// Many short texts kept one after another in one growing buffer of UTF-16 characters, without
// an object or an allocation for each. A query's rows and a list's cells are read and written
// here by the ten thousand.

#include <QStringView>
#include <algorithm>
#include <vector>

class TextBuffer {
public:
    // Room for n more characters at the end; what is written there is kept with added(n).
    char16_t* room(size_t n) {
        if (m_used + n > m_chars.size())
            m_chars.resize(std::max(m_used + n, 2 * m_chars.size() + 1024));
        return m_chars.data() + m_used;
    }
    void added(size_t n) { m_used += n; }

    // Appends the text, which may lie in the buffer itself.
    void append(QStringView text) {
        const size_t n = size_t(text.size());
        const char16_t* from = text.utf16();
        const bool inside = from >= m_chars.data() && from < m_chars.data() + m_used;
        const size_t offset = inside ? size_t(from - m_chars.data()) : 0;
        char16_t* const to = room(n); // may move the buffer
        copy(to, inside ? m_chars.data() + offset : from, n);
        added(n);
    }

    size_t size() const { return m_used; }
    char16_t* data() { return m_chars.data(); }
    const char16_t* data() const { return m_chars.data(); }
    QStringView view(size_t start, size_t length) const {
        return QStringView(m_chars.data() + start, qsizetype(length));
    }

    // Empties the buffer; its room stays for the texts that come next.
    void clear() { m_used = 0; }
    // Empties the buffer and gives its memory back.
    void release() {
        std::vector<char16_t>().swap(m_chars);
        m_used = 0;
    }
    void swap(TextBuffer& other) noexcept {
        m_chars.swap(other.m_chars);
        std::swap(m_used, other.m_used);
    }

    // Copies characters, also between overlapping places. A plain loop: a text here is a dozen or
    // so characters, for which a call of the C library's copy costs more than the copy itself.
    static void copy(char16_t* to, const char16_t* from, size_t n) {
        if (to < from)
            for (size_t i = 0; i < n; ++i)
                to[i] = from[i];
        else
            for (size_t i = n; i-- > 0;)
                to[i] = from[i];
    }

private:
    std::vector<char16_t> m_chars;
    size_t m_used = 0;
};
