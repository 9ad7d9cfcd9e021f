// UnScramble on any key and text: a restored text, the fallback, or one of its two errors.
#include "UnScramble.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte gives the key's length (a key of 256 and more when it is 255).
    const size_t wanted = data[0] == 255 ? 300 : data[0];
    const size_t keyLen = wanted < size - 1 ? wanted : size - 1;
    const char* p = reinterpret_cast<const char*>(data + 1);
    const AnsiString key(p, keyLen);
    const AnsiString text(p + keyLen, size - 1 - keyLen);
    try {
        const AnsiString r = UnScramble(key, text);
        if (r.size() != text.size() && r != UnScrambleFallback())
            std::abort();
        for (const char c : r)
            if (c < 32 || c > 126)
                std::abort();
    } catch (const ERangeError&) {
    } catch (const EDivByZero&) {
    }
    return 0;
}
