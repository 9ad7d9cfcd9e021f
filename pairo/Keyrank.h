#pragma once
// Reader of Pairo's coded data files: a plain header line whose last two characters choose the
// key, padding, then a body whose every character is combined with a key stream and followed,
// by parity rules, by filler bytes. The decoded lines go into a memo, header line first.

#include "rtl/Rtl.h"

#include <array>
#include <cstdint>

class TMemo;

// Error codes left by LoadCodedFile. A later fault overwrites an earlier one; the faults are met
// in the order 1, 3, 2.
constexpr uint16_t KeyrankOk = 0;
constexpr uint16_t KeyrankBadHeader = 1; // a CR in the header line not followed by LF, or an empty header line
constexpr uint16_t KeyrankBadLineEnd = 2; // a decoded CR in the body not followed by LF
constexpr uint16_t KeyrankShortKey = 3; // the restored long key has 40 characters or fewer

// Clears the memo and fills it with the file's header line and decoded body lines. Raises
// EInOutError when the file cannot be opened (the memo is then untouched) or ends where a byte
// is still due (the memo then holds the lines completed so far); the file is closed either way.
void LoadCodedFile(TMemo* memo, const AnsiString& fileName, uint16_t& errorCode);

// Tab, LF, CR and the printable codes 32 to 126.
bool IsShowable(uint8_t c);
// The next byte of the file being loaded; raises EInOutError at its end.
uint8_t ReadCodedByte();
// The key-stream character at the current position; the position then moves on, after the
// last character back to the first.
uint8_t NextKeyByte();

namespace keyrank {

struct LongKeyEntry {
    const char* shortKey; // 7 printable characters
    const char* storedLongKey; // scrambled with the short key; restores to 41 to 48 characters
};
using LongKeyTableType = std::array<LongKeyEntry, 27>;
// First start position, first length position, start offset, length offset, start step, length
// step; each from 3 to 19.
using SegmentRow = std::array<uint8_t, 6>;
using SegmentTableType = std::array<SegmentRow, 10>;

extern const LongKeyTableType LongKeyTable;
extern const SegmentTableType SegmentTable;

// The long key that key-id character code c chooses (entry c mod 27), restored.
AnsiString RestoreLongKey(uint8_t c);
// The key stream built from a long key of more than 40 characters and a segment row: 512
// characters or more. Raises ERangeError should a position fall outside its string.
AnsiString BuildKeyStream(const AnsiString& longKey, const SegmentRow& row);
// The key stream that key-id character code c chooses, as a load builds it.
AnsiString KeyStreamFor(uint8_t c);

// Tests put in a table of their own to reach the faults the built-in table never leads to;
// nullptr restores the built-in one.
void UseLongKeyTable(const LongKeyTableType* table);

} // namespace keyrank
