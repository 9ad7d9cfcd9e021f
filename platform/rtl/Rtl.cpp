/*
 * Implements the run-time library's string, conversion, random, clock and command-line routines on
 * top of the standard library. String routines take 1-based positions and clamp or reject them
 * before turning them into 0-based std::string offsets. Both Random overloads and Randomize share
 * the global RandSeed, and each draw steps the same linear congruential recurrence. ReadClock is
 * the time source for Randomize and Now, and a function installed through SetClockSource replaces
 * the system clock. The command line is kept in one static vector that SetCommandLine overwrites
 * and ParamCount and ParamStr read.
 */
#include "rtl/Rtl.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>

void RaiseIOError(int code)
{
    switch (code) {
    case 2: throw EInOutError(code, "File not found");
    case 3: throw EInOutError(code, "Invalid filename");
    case 5: throw EInOutError(code, "File access denied");
    case 100: throw EInOutError(code, "Read beyond end of file");
    // Any other code, including a raw errno value, gets the generic message.
    default: throw EInOutError(code, "I/O error " + IntToStr(code));
    }
}

AnsiString Copy(const AnsiString& s, int index, int count)
{
    // An index below 1 counts as 1, so Copy("abc", 0, 2) is "ab"; substr cuts a count that runs
    // past the end.
    if (index < 1)
        index = 1;
    if (count <= 0 || index > Length(s))
        return {};
    return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

int Pos(const AnsiString& sub, const AnsiString& s)
{
    if (sub.empty())
        return 0;
    const auto at = s.find(sub);
    return at == AnsiString::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(AnsiString& s, int index, int count)
{
    // Out-of-range arguments leave S unchanged rather than being clamped; a count past the end
    // deletes to the end.
    if (index < 1 || index > Length(s) || count <= 0)
        return;
    s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

void Insert(const AnsiString& sub, AnsiString& s, int index)
{
    if (index < 1)
        index = 1;
    // Positions past the end are clamped, so the text is appended.
    if (index > Length(s) + 1)
        index = Length(s) + 1;
    s.insert(static_cast<size_t>(index - 1), sub);
}

AnsiString UpperCase(const AnsiString& s)
{
    AnsiString r = s;
    // Only ASCII letters change; bytes 128 and above are left as they are.
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

AnsiString LowerCase(const AnsiString& s)
{
    AnsiString r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return r;
}

AnsiString Trim(const AnsiString& s)
{
    size_t b = 0, e = s.size();
    // The unsigned cast keeps bytes 128 and above from counting as blanks.
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

AnsiString IntToStr(int64_t value)
{
    return std::to_string(value);
}

void Val(const AnsiString& s, int32_t& value, int32_t& code)
{
    const int n = Length(s);
    int i = 0; // 0-based index of the character under the reader
    value = 0;
    // Stores the 1-based position of the character at 0-based index At.
    auto fail = [&](int at) { code = at + 1; };
    while (i < n && s[static_cast<size_t>(i)] == ' ')
        ++i;
    // Empty or all-space text stops at Length + 1; "  " gives code 3.
    if (i >= n) {
        fail(i);
        return;
    }
    bool negative = false;
    bool hex = false;
    char c = s[static_cast<size_t>(i)];
    // A sign is accepted only for decimal text. Hex is marked by "$", "x", "X" or "0x", and it
    // takes no sign.
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    } else if (c == '$' || c == 'x' || c == 'X') {
        hex = true;
        ++i;
    } else if (c == '0' && i + 1 < n
        && (s[static_cast<size_t>(i + 1)] == 'x' || s[static_cast<size_t>(i + 1)] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with nothing after it fails just past it, so "-" gives code 2.
    if (i >= n) {
        fail(i);
        return;
    }
    uint64_t acc = 0;
    // A negative decimal may reach 2147483648 so that -2147483648 is accepted.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    while (i < n) {
        c = s[static_cast<size_t>(i)];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else {
            fail(i);
            return;
        }
        acc = acc * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Overflow is checked after every digit, so acc never exceeds limit * 16 + 15.
        // "2147483648" fails at its last digit with code 10.
        if (acc > limit) {
            fail(i);
            return;
        }
        ++i;
    }
    if (hex)
        value = static_cast<int32_t>(static_cast<uint32_t>(acc));
    else
        value = negative ? static_cast<int32_t>(-static_cast<int64_t>(acc)) : static_cast<int32_t>(acc);
    code = 0;
}

int32_t StrToInt(const AnsiString& s)
{
    int32_t v = 0, code = 0;
    Val(s, v, code);
    if (code != 0)
        throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

int64_t Round(double x)
{
    // In the default mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(x));
} // default mode: half to even

uint32_t RandSeed = 0;

int32_t Random(int32_t range)
{
    // The seed advances even when the range is 0 or negative.
    RandSeed = RandSeed * 134775813u + 1u;
    if (range <= 0)
        return 0;
    // Takes the high 32 bits of seed * range, which always lies in [0, range); seed 2^31 with
    // range 10 gives 5.
    return static_cast<int32_t>(
        (static_cast<uint64_t>(RandSeed) * static_cast<uint64_t>(static_cast<uint32_t>(range))) >> 32);
}

double Random()
{
    RandSeed = RandSeed * 134775813u + 1u;
    // Dividing by 2^32 keeps the result below 1.
    return static_cast<double>(RandSeed) / 4294967296.0;
}

void Randomize()
{
    const int64_t ms = rtl::ReadClock().utcMs;
    // Adding a day before the second modulo keeps the seed in 0 to 86399999 even for a clock
    // reading before 1970.
    RandSeed = static_cast<uint32_t>(((ms % 86400000) + 86400000) % 86400000);
}

namespace rtl {
namespace {
ClockSource& clockSource()
{
    // A function-local static, built on first use; it is empty until SetClockSource fills it.
    static ClockSource source;
    return source;
}
} // namespace

void SetClockSource(ClockSource source)
{
    clockSource() = std::move(source);
}

ClockReading ReadClock()
{
    // An installed source wins; an empty std::function tests false, and the system clock is read
    // instead.
    if (clockSource())
        return clockSource()();
    const auto now = std::chrono::system_clock::now();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm local {};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC for this instant, so the offset follows daylight saving
    // time.
    return { ms, static_cast<int32_t>(local.tm_gmtoff / 60) };
}
} // namespace rtl

TDateTime Now()
{
    const auto r = rtl::ReadClock();
    const double localMs = static_cast<double>(r.utcMs) + r.localOffsetMinutes * 60000.0;
    return 25569.0 + localMs / 86400000.0; // 25569: days from 30 Dec 1899 to 1 Jan 1970
}

namespace {
std::vector<AnsiString>& commandLine()
{
    static std::vector<AnsiString> args;
    return args;
}
} // namespace

void SetCommandLine(int argc, char** argv)
{
    std::vector<AnsiString> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i]);
    SetCommandLine(args);
}

void SetCommandLine(const std::vector<AnsiString>& args)
{
    commandLine() = args;
}

int ParamCount()
{
    // Entry 0 is the program and is not counted; an empty list gives 0.
    return commandLine().empty() ? 0 : static_cast<int>(commandLine().size()) - 1;
}

AnsiString ParamStr(int index)
{
    // A negative index or one past the end gives the empty text.
    if (index < 0 || index >= static_cast<int>(commandLine().size()))
        return {};
    return commandLine()[static_cast<size_t>(index)];
}
