/*
 * Builds coded question files. QuizlKeyEntries turns a key line into 256 entries by repeating its
 * characters modulo 95 and then applying swaps read from the scramble spec. QuizlEncipherLine
 * shifts each printable character by the entry at its position. QuizlEncodeFile builds the entries
 * once, which validates the key line, then emits the header lines, the marker, the key line and
 * the enciphered lines in that order.
 */
#include "QuizlEncoder.h"

#include <stdexcept>
#include <utility>

AnsiString QuizlScrambleSpec()
{
    return "MARVELOUSQUIZKEYSHUNTB";
}

std::array<int32_t, 256> QuizlKeyEntries(const AnsiString& keyLine)
{
    const size_t len = keyLine.size();
    if (len < 1 || len > 255)
        throw std::invalid_argument("a key line holds 1 to 255 characters");
    std::array<int32_t, 256> key {};
    // Entries at multiples of the length stay 0; the others take the key line's characters in turn.
    for (size_t at = 0; at < key.size(); ++at) {
        const size_t m = at % len;
        // For key line "abc", entries 0, 1, 2 become 0, 'a' % 95 = 2 and 'b' % 95 = 3, and the
        // pattern repeats every 3 entries.
        key[at] = m == 0 ? 0 : static_cast<unsigned char>(keyLine[m - 1]) % 95;
    }
    const AnsiString spec = QuizlScrambleSpec();
    // Each run of three consecutive spec letters gives one swap, of index (first − 'A') with
    // (second − 'A') × ((third − 'A') % 11); letters "BCD" would swap entries 1 and 6. Indexes
    // stay at or below 25 × 10 = 250, and the runs overlap, so the order of swaps matters.
    for (size_t j = 0; j + 2 < spec.size(); ++j) {
        const int first = spec[j] - 'A';
        const int other = (spec[j + 1] - 'A') * ((spec[j + 2] - 'A') % 11);
        std::swap(key[static_cast<size_t>(first)], key[static_cast<size_t>(other)]);
    }
    return key;
}

AnsiString QuizlEncipherLine(const std::array<int32_t, 256>& key, const AnsiString& plain)
{
    if (plain.size() > 255)
        throw std::invalid_argument("a line of a coded file holds at most 255 characters");
    AnsiString coded = plain;
    // Character n uses entry n, so entry 0 is never read here and a 255-character line reaches
    // entry 255.
    for (size_t pos = 1; pos <= plain.size(); ++pos) {
        const int p = static_cast<unsigned char>(plain[pos - 1]);
        if (p < 32 || p > 126)
            throw std::invalid_argument("only printable characters can be enciphered: " + plain);
        // 'A' (65) with entry 2 gives (33 + 2) % 95 + 32 = 67, 'C'. Entries are below 95, so the
        // result stays printable.
        coded[pos - 1] = static_cast<char>((p - 32 + key[pos]) % 95 + 32);
    }
    return coded;
}

std::vector<AnsiString> QuizlEncodeFile(
    const std::vector<AnsiString>& header, const AnsiString& keyLine, const std::vector<AnsiString>& plain)
{
    const std::array<int32_t, 256> key = QuizlKeyEntries(keyLine);
    std::vector<AnsiString> out = header;
    out.push_back(";Global coded file");
    out.push_back(keyLine);
    for (const AnsiString& line : plain)
        out.push_back(QuizlEncipherLine(key, line));
    return out;
}
