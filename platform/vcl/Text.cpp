/*
 * Converts between the program's byte strings and QString. Bytes that form valid UTF-8 are read as
 * UTF-8, and any other string is read one byte per character as Windows-1252. FromQ writes
 * Windows-1252, with '?' for what it cannot hold.
 */
#include "vcl/Types.h"

#include <QList>
#include <QString>

namespace {
// Windows-1252 codes 0x80 to 0x9F; the five undefined ones stay C1 controls.
constexpr char16_t kCp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

bool isValidUtf8(const AnsiString& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else
            return false;
        // The lead byte needs extra following bytes; with i + extra at or past the end the
        // sequence is cut short.
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Overlong forms, values past U+10FFFF and surrogates are refused, so a string counts as
        // UTF-8 only if every sequence is the shortest one for a real code point.
        const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

QString ToQ(const AnsiString& s)
{
    if (isValidUtf8(s))
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    // Example: "caf" then byte 0xE9 fails the check because 0xE9 asks for two more bytes, so here
    // it becomes U+00E9.
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c >= 0x80 && c <= 0x9F) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return out;
}

QString ToQLines(const AnsiString& s)
{
    QString q = ToQ(s);
    // CRLF goes first; replacing lone CR first would turn "a\r\nb" into two line breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

char CharFromUnicode(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

AnsiString FromQ(const QString& s)
{
    AnsiString out;
    out.reserve(static_cast<size_t>(s.size()));
    for (const char32_t u : s.toUcs4())
        out += CharFromUnicode(u);
    return out;
}
