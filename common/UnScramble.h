#pragma once
// Restores a stored scrambled text from a text key over the 95 printable characters. The unit is
// built twice, as Scrivex and as Morfela; they differ only in the text of their fallback.

#include "rtl/Rtl.h"

// Key first, stored text second. The result is as long as the text, or the unit's 56-character
// fallback when a restored character is not printable. Raises ERangeError for a key or text over
// 255 characters, a control character in either, or an intermediate value beyond a byte; and
// EDivByZero for an empty key with a non-empty text.
AnsiString UnScramble(const AnsiString& key, const AnsiString& text);

// The fallback text of the unit this program carries.
AnsiString UnScrambleFallback();
