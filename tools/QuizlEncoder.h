#pragma once
// Developer tool: makes Quizl's coded question files. Such a file is plain question lines, a
// marker line, a key line of the file's own, and then every further line enciphered with the key
// that the key line and the scramble spec build. No program links this: Quizl only deciphers.

#include "rtl/Rtl.h"

#include <array>
#include <cstdint>
#include <vector>

// The scramble spec that the coded files are made for, in plain text: Quizl stores it scrambled.
AnsiString QuizlScrambleSpec();

// The 256 key entries a key line (1 to 255 characters) gives with the scramble spec.
std::array<int32_t, 256> QuizlKeyEntries(const AnsiString& keyLine);

// One plain line (printable, at most 255 characters) enciphered with those entries.
AnsiString QuizlEncipherLine(const std::array<int32_t, 256>& key, const AnsiString& plain);

// A whole coded file: the header lines as they are, the marker line, the key line and each plain
// line enciphered. Raises std::invalid_argument for a key line or a plain line outside the format.
std::vector<AnsiString> QuizlEncodeFile(
    const std::vector<AnsiString>& header, const AnsiString& keyLine, const std::vector<AnsiString>& plain);
