#pragma once
// The run-time library the programs were written against: 8-bit strings with 1-based positions,
// number conversion, the random generator, the clock, the command line and the platform's
// exceptions. Plain C++; nothing here knows about Qt.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using AnsiString = std::string;
using TDateTime = double; // days since 30 Dec 1899, local time

// Exceptions raised by the run-time library and the controls
class Exception : public std::exception {
public:
    explicit Exception(AnsiString msg)
        : Message(std::move(msg))
    {
    }
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};
class ERangeError : public Exception {
public:
    ERangeError()
        : Exception("Range check error")
    {
    }
};
class EDivByZero : public Exception {
public:
    EDivByZero()
        : Exception("Division by zero")
    {
    }
};
class EInOutError : public Exception {
public:
    EInOutError(int code, AnsiString msg)
        : Exception(std::move(msg))
        , ErrorCode(code)
    {
    }
    int ErrorCode;
};
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Input/output errors with the codes and messages the old run-time library used.
// Code 2 "File not found", 3 "Invalid filename", 5 "File access denied", 100 "Read beyond end
// of file", any other "I/O error N".
[[noreturn]] void RaiseIOError(int code);

// Strings (positions count from 1)
inline int Length(const AnsiString& s)
{
    return static_cast<int>(s.size());
}
// Up to Count characters from position Index; an Index past the end gives the empty text.
AnsiString Copy(const AnsiString& s, int index, int count);
// 1-based position of the first occurrence of Sub in S, 0 when there is none (or Sub is empty).
int Pos(const AnsiString& sub, const AnsiString& s);
void Delete(AnsiString& s, int index, int count);
void Insert(const AnsiString& sub, AnsiString& s, int index);
AnsiString UpperCase(const AnsiString& s); // a to z only
AnsiString LowerCase(const AnsiString& s); // A to Z only
AnsiString Trim(const AnsiString& s); // drops codes 0 to 32 at both ends
AnsiString IntToStr(int64_t value);

// Integer conversion with its error position: Code is 0 when the whole text is a valid 32-bit
// integer, else the 1-based position where reading stopped (Length + 1 when the text ran out).
void Val(const AnsiString& s, int32_t& value, int32_t& code);
int32_t StrToInt(const AnsiString& s); // raises EConvertError "'s' is not a valid integer value"

// An exact half goes to the even neighbour.
int64_t Round(double x);

// Random generator
extern uint32_t RandSeed;
int32_t Random(int32_t range); // 0 <= r < range (0 for range <= 0)
double Random(); // 0 <= r < 1
void Randomize(); // seed := the UTC time of day in milliseconds

// Clock
namespace rtl {
// Milliseconds since 1 Jan 1970 UTC, and the local offset from UTC in minutes. Tests replace it.
struct ClockReading {
    int64_t utcMs;
    int32_t localOffsetMinutes;
};
using ClockSource = std::function<ClockReading()>;
void SetClockSource(ClockSource source); // empty function: the system clock again
ClockReading ReadClock();
} // namespace rtl
TDateTime Now();

// Command line
void SetCommandLine(int argc, char** argv);
void SetCommandLine(const std::vector<AnsiString>& args); // args[0] is the program
int ParamCount();
AnsiString ParamStr(int index); // 0: the program; past the end: empty

// Paths and files
// Programs spell names with "\"; the file system wants "/" and exact letter case. MapPath turns a
// program's name into the name to open: "\" becomes "/", and where a component does not exist as
// written, a directory entry that differs only in letter case stands for it.
std::string MapPath(const AnsiString& name);
bool FileExists(const AnsiString& name); // a regular file (not a folder)
bool DirectoryExists(const AnsiString& name);
AnsiString GetCurrentDir();
bool SetCurrentDir(const AnsiString& dir);

// Text file with the line rule of the old run-time library: CR or CR LF ends a line, a lone LF
// is a character of the line, and a character 26 ends the file.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    void Assign(const AnsiString& name);
    void Reset(); // raises EInOutError when the file cannot be opened
    AnsiString ReadLn();
    bool Eof();
    void Close();

private:
    int peek();
    AnsiString name_;
    std::FILE* f_ = nullptr;
};
inline void AssignFile(TextFile& f, const AnsiString& n)
{
    f.Assign(n);
}
inline void Reset(TextFile& f)
{
    f.Reset();
}
inline void ReadLn(TextFile& f, AnsiString& line)
{
    line = f.ReadLn();
}
inline bool Eof(TextFile& f)
{
    return f.Eof();
}
inline void CloseFile(TextFile& f)
{
    f.Close();
}

// File of bytes, opened for reading only. A read at the end raises EInOutError.
class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;
    void Assign(const AnsiString& name);
    void Reset();
    uint8_t Read();
    bool Eof();
    void Close();
    bool IsOpen() const { return f_ != nullptr; }

private:
    bool fill(); // false at the end of the file
    AnsiString name_;
    std::FILE* f_ = nullptr;
    // Read a block at a time: a byte-by-byte reader should not pay a library call per byte.
    unsigned char buf_[16384];
    size_t pos_ = 0, end_ = 0;
};
inline void AssignFile(ByteFile& f, const AnsiString& n)
{
    f.Assign(n);
}
inline void Reset(ByteFile& f)
{
    f.Reset();
}
inline void Read(ByteFile& f, uint8_t& b)
{
    b = f.Read();
}
inline bool Eof(ByteFile& f)
{
    return f.Eof();
}
inline void CloseFile(ByteFile& f)
{
    f.Close();
}

// Splits a text into lines as a line list loads a file: CR, LF and CR LF each end a line, and a
// last line break opens no empty line.
std::vector<AnsiString> SplitLines(const AnsiString& text);
// Reads a whole file; raises EFOpenError "Cannot open file "name". ..." when it cannot be read.
AnsiString ReadWholeFile(const AnsiString& name);
