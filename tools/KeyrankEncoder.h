#pragma once
// Developer tool: writes Pairo's coded data files by the reverse of the reader's rules, with the
// reader's own key tables. Tests and the sample data use it; no program links it.

#include "rtl/Rtl.h"

#include <cstdint>

struct KeyrankEncodeOptions {
    AnsiString headerEnd = "\r\n"; // the bytes written after the header line
    uint8_t countByte = 27; // the padding count byte M
    uint32_t seed = 1; // draws the values of the padding and filler bytes
    int cut = 0; // bytes dropped from the end of the file
};

// What the file holds beyond the characters, so a test can be sure its fixture shows a case.
struct KeyrankEncodeStats {
    int lineFillers = 0;
    int lineFillersOnCR = 0; // on the CR unit of a one-character line
    int lineFillersOnLF = 0; // on the unit after that CR
    int positionFillers = 0;
    int keyWraps = 0; // times the key position went from the stream's end back to 1
    int keyLength = 0;
    int lastUnitBytes = 0; // bytes of the body's last coded unit
};

// The coded file for a header line (its bytes as written, before headerEnd) and a body whose
// every byte becomes one coded unit; a CR's unit is followed by the unit of the byte after it,
// decoded as its line end.
AnsiString EncodeKeyrank(const AnsiString& header, const AnsiString& body, const KeyrankEncodeOptions& options,
    KeyrankEncodeStats* stats = nullptr);

// "%HH" stands for the byte of hexadecimal code HH; everything else is kept.
AnsiString UnescapeBytes(const AnsiString& text);
