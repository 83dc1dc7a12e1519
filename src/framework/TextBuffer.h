#pragma once
// Many short texts kept one after another in one growing buffer of UTF-16 characters, without
// an object or an allocation for each. A query's rows and a list's cells are read and written
// here by the ten thousand.

#include <QStringView>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(TextBuffer&& other) noexcept { swap(other); }
    TextBuffer& operator=(TextBuffer&& other) noexcept {
        TextBuffer(std::move(other)).swap(*this);
        return *this;
    }
    ~TextBuffer() { std::free(m_chars); }

    // Room for n more characters at the end; what is written there is kept with added(n).
    // Growing neither clears the new room nor, for a large buffer, copies the old texts.
    char16_t* room(size_t n) {
        if (m_used + n > m_capacity) {
            const size_t capacity = std::max(m_used + n, 2 * m_capacity + 1024);
            auto* grown = static_cast<char16_t*>(std::realloc(m_chars, capacity * sizeof(char16_t)));
            if (!grown)
                throw std::bad_alloc();
            m_chars = grown;
            m_capacity = capacity;
        }
        return m_chars + m_used;
    }
    void added(size_t n) { m_used += n; }

    // Appends the text, which may lie in the buffer itself.
    void append(QStringView text) {
        const size_t n = size_t(text.size());
        const char16_t* from = text.utf16();
        const bool inside = from >= m_chars && from < m_chars + m_used;
        const size_t offset = inside ? size_t(from - m_chars) : 0;
        char16_t* const to = room(n); // may move the buffer
        copyApart(to, inside ? m_chars + offset : from, n);
        added(n);
    }

    size_t size() const { return m_used; }
    size_t capacity() const { return m_capacity; }
    char16_t* data() { return m_chars; }
    const char16_t* data() const { return m_chars; }
    QStringView view(size_t start, size_t length) const { return QStringView(m_chars + start, qsizetype(length)); }

    // Empties the buffer; its room stays for the texts that come next.
    void clear() { m_used = 0; }
    void swap(TextBuffer& other) noexcept {
        std::swap(m_chars, other.m_chars);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_used, other.m_used);
    }

    // Copies characters between places that do not overlap. A text here is a dozen or so
    // characters, for which a call of the C library's copy costs more than the copy itself: the
    // characters go in blocks of fixed size, the last block overlapping the one before it.
    static void copyApart(char16_t* to, const char16_t* from, size_t n) {
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                std::memcpy(to + i, from + i, 16);
            std::memcpy(to + n - 8, from + n - 8, 16);
        } else if (n >= 4) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 4, from + n - 4, 8);
        } else if (n >= 2) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 2, from + n - 2, 4);
        } else if (n == 1) {
            to[0] = from[0];
        }
    }

    // Copies characters, also between overlapping places, one by one.
    static void copy(char16_t* to, const char16_t* from, size_t n) {
        if (to < from)
            for (size_t i = 0; i < n; ++i)
                to[i] = from[i];
        else
            for (size_t i = n; i-- > 0;)
                to[i] = from[i];
    }

private:
    char16_t* m_chars = nullptr;
    size_t m_capacity = 0;
    size_t m_used = 0;
};
