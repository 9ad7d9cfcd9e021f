/*
 * Restores a scrambled text by taking each position's key offset off modulo 95, with UNIT_MORFELA
 * choosing which unit's fallback and version text are compiled in. UnScramble checks the lengths,
 * turns the text into byte cells, shifts each cell by its key character, then folds each cell back
 * into the printable range, and gives the fallback if any result falls outside it.
 */
#include "UnScramble.h"

#include <array>
#include <cstdint>

#ifdef UNIT_MORFELA
#include "Morfela.h"
AnsiString UnScrambleFallback()
{
    return "qErr:Invalid char in result.. changes needed in Morfela.";
}
AnsiString MorfelaVersion()
{
    return "12 July 00";
}
#else
#include "Scrivex.h"
AnsiString UnScrambleFallback()
{
    return "qErr:Invalid char in result.. changes needed in Scrivex.";
}
AnsiString ScrivexVersion()
{
    return "15 Mar 04";
}
#endif

namespace {
// A work cell holds one byte; anything else is the old range-check error.
uint8_t toCell(int value)
{
    if (value < 0 || value > 255)
        throw ERangeError();
    return static_cast<uint8_t>(value);
}
} // namespace

AnsiString UnScramble(const AnsiString& key, const AnsiString& text)
{
    const int n = Length(text);
    const int k = Length(key);
    // The length check runs before the empty-text return, so an over-long key raises even when
    // there is no text.
    if (n > 255 || k > 255)
        throw ERangeError();
    // Returning here before the key is read means an empty key raises EDivByZero only when there
    // is text.
    if (n == 0)
        return {};
    std::array<uint8_t, 256> cell {};
    for (int i = 1; i <= n; ++i)
        cell[static_cast<size_t>(i)] = toCell(static_cast<unsigned char>(text[static_cast<size_t>(i - 1)]) - 32);
    if (k == 0)
        throw EDivByZero();
    for (int i = 1; i <= n; ++i) {
        // Position i takes key index i % k. With key "xA", position 1 uses 'A' and position 2 uses
        // 'x'.
        const uint8_t c = toCell(static_cast<unsigned char>(key[static_cast<size_t>(i % k)]) - 32);
        // Adding 95 keeps the sum from going negative. For 'B' (cell 34) with key 'A' (c = 33): 34
        // + 95 - 33 = 96.
        cell[static_cast<size_t>(i)] = toCell(cell[static_cast<size_t>(i)] + 95 - c);
    }
    AnsiString result(static_cast<size_t>(n), ' ');
    bool printable = true;
    for (int i = 1; i <= n; ++i) {
        int v = cell[static_cast<size_t>(i)];
        // For a printable text one fold is enough: 96 becomes 1, and 1 + 32 = 33 gives '!'.
        if (v > 94)
            v -= 95;
        v += 32;
        if (v < 32 || v > 126)
            printable = false;
        result[static_cast<size_t>(i - 1)] = static_cast<char>(v);
    }
    return printable ? result : UnScrambleFallback();
}
