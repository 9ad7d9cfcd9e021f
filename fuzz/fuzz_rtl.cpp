// The run-time library's readers: the integer conversion, the line splitter and the text file.
#include "FuzzMain.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AnsiString s(reinterpret_cast<const char*>(data), size);
    int32_t value = 0, code = 0;
    Val(s, value, code);
    if (code < 0 || code > static_cast<int32_t>(s.size()) + 1)
        std::abort();
    size_t total = 0;
    for (const auto& line : SplitLines(s))
        total += line.size();
    if (total > s.size())
        std::abort();
    TextFile f;
    AssignFile(f, fuzz::writeInput(data, size, "text.txt"));
    Reset(f);
    size_t lines = 0;
    while (!Eof(f)) {
        AnsiString line;
        ReadLn(f, line);
        if (++lines > size + 1)
            std::abort(); // every line takes at least one byte
    }
    CloseFile(f);
    return 0;
}
