/*
 * Builds a coded data file by copying the header and its line end, then padding bytes, then each
 * body byte XORed with a key stream chosen from a header byte. Filler bytes are inserted according
 * to line and key positions. ParseHeader recovers the header line from the written bytes. That
 * line picks the key and the first padding length, so a header without a complete line gets no
 * padding or body. UnescapeBytes turns "%HH" escapes into bytes.
 */
#include "KeyrankEncoder.h"

#include "Keyrank.h"

namespace {
// The header line as the reader gathers it from the bytes, and whether its end was found.
bool ParseHeader(const AnsiString& bytes, AnsiString& line)
{
    // A CR always swallows the byte after it: CR LF ends the line with neither byte added, and CR
    // followed by anything else drops both bytes. A bare LF is kept in the line and ends it. The
    // function returns false if the bytes run out first.
    line.clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == '\r') {
            if (i + 1 >= bytes.size())
                return false;
            if (bytes[++i] == '\n')
                return true;
            continue;
        }
        line += b;
        if (b == '\n')
            return true;
    }
    return false;
}
} // namespace

AnsiString EncodeKeyrank(
    const AnsiString& header, const AnsiString& body, const KeyrankEncodeOptions& options, KeyrankEncodeStats* stats)
{
    KeyrankEncodeStats st;
    uint32_t seed = options.seed;
    // Each call steps a 32-bit linear congruential state and returns its top byte, so one seed
    // always gives the same padding and fillers.
    auto anyByte = [&seed] {
        seed = seed * 134775813u + 1u;
        return static_cast<char>(seed >> 24);
    };

    AnsiString out = header + options.headerEnd;
    AnsiString line;
    // The line is parsed from header plus headerEnd, so a headerEnd without an LF leaves it
    // incomplete and only those bytes are written.
    const bool complete = ParseHeader(out, line);
    if (complete && !line.empty()) {
        // With the default CR LF, header "AB" gives the line "AB", so c is 'A' and second is 'B'
        // (66), and 66 % 10 + 1 = 7 padding bytes follow. A one-character line gives second 0 and
        // one byte.
        const uint8_t c = static_cast<uint8_t>(line.size() >= 2 ? line[line.size() - 2] : line[0]);
        const uint8_t second = line.size() >= 2 ? static_cast<uint8_t>(line.back()) : 0;
        const AnsiString key = keyrank::KeyStreamFor(c);
        st.keyLength = Length(key);

        for (int i = 0; i < second % 10 + 1; ++i)
            out += anyByte();
        out += static_cast<char>(options.countByte);
        // The count is taken as a byte: the default 27 gives 1 byte, 30 gives 4, and 26 wraps to
        // 255 + 1 = 256.
        for (int i = 0; i < static_cast<uint8_t>(options.countByte - 27) + 1; ++i)
            out += anyByte();

        size_t pos = 1;
        int lineLength = 0;
        // pos is the 1-based key position. lineLength counts body bytes since the last CR pair, so
        // the line filler can follow a line's second unit, or the CR and LF units of a
        // one-character line.
        auto unit = [&](uint8_t ch, bool afterCR) {
            const size_t before = out.size();
            const uint8_t d = ch ^ static_cast<uint8_t>(key[pos - 1]);
            out += static_cast<char>(d);
            uint8_t last = d;
            if (lineLength == 1 && d % 2 == 0) {
                last = static_cast<uint8_t>(anyByte());
                out += static_cast<char>(last);
                ++st.lineFillers;
                if (afterCR)
                    ++st.lineFillersOnLF;
                else if (ch == 13)
                    ++st.lineFillersOnCR;
            }
            if (++pos > key.size()) {
                pos = 1;
                ++st.keyWraps;
            }
            // pos has already moved on, so this tests the next unit's position together with the
            // last byte written, which is the filler if one was added.
            if (pos % 5 == 0 && last % 2 == 0) {
                out += anyByte();
                ++st.positionFillers;
            }
            st.lastUnitBytes = static_cast<int>(out.size() - before);
        };
        for (size_t i = 0; i < body.size(); ++i) {
            const uint8_t ch = static_cast<uint8_t>(body[i]);
            unit(ch, false);
            // A CR's next byte is coded at once as its pair, whatever it is, and lineLength resets
            // only after that pair. A CR as the body's last byte has no partner.
            if (ch == 13) {
                if (i + 1 < body.size())
                    unit(static_cast<uint8_t>(body[++i]), true);
                lineLength = 0;
            } else {
                ++lineLength;
            }
        }
    }
    if (options.cut > 0)
        out.resize(out.size() > static_cast<size_t>(options.cut) ? out.size() - static_cast<size_t>(options.cut) : 0);
    // Stats are filled even when the header produced no body; the counts then stay 0.
    if (stats)
        *stats = st;
    return out;
}

AnsiString UnescapeBytes(const AnsiString& text)
{
    auto hex = [](char h) -> int {
        if (h >= '0' && h <= '9')
            return h - '0';
        if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
        if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
        return -1;
    };
    AnsiString out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' needs two hex digits of either case after it, or it is copied as is: "%4G" stays
        // three characters, while "%41" becomes 'A'.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
