/*
 * Makes a stored text by adding each character's offset from space to a key character's offset,
 * modulo 95, and quotes results as C++ literals.
 */
#include "Scrambler.h"

#include <stdexcept>

AnsiString Scramble(const AnsiString& key, const AnsiString& plain)
{
    if (key.empty())
        throw std::invalid_argument("empty key");
    AnsiString out(plain.size(), ' ');
    const size_t k = key.size();
    for (size_t i = 1; i <= plain.size(); ++i) {
        const int p = static_cast<unsigned char>(plain[i - 1]);
        // Character i (from 1) uses key[i % k], so key "AB" and text "C" give 35 + 34 = 69, stored
        // as 'e'. Only key characters actually used are checked.
        const int c = static_cast<unsigned char>(key[i % k]);
        if (p < 32 || p > 126 || c < 32 || c > 126)
            throw std::invalid_argument("text and key must be printable");
        out[i - 1] = static_cast<char>(32 + ((p - 32) + (c - 32)) % 95);
    }
    return out;
}

AnsiString CppLiteral(const AnsiString& text)
{
    AnsiString out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}
