#pragma once
// Developer tool: prepares a stored scrambled text from its wording, by the inverse of the
// programs' restoring rule. No program links this.

#include "rtl/Rtl.h"

// Plain text and key printable, key non-empty; the result is printable and as long as the text.
AnsiString Scramble(const AnsiString& key, const AnsiString& plain);
// The text as a C++ string literal.
AnsiString CppLiteral(const AnsiString& text);
