/*
 * Maps program-style file names onto the file system and reads files through them. MapPath turns
 * backslashes into slashes and repairs letter case one component at a time, and the existence
 * tests, SetCurrentDir and openForReading all pass names through it. openForReading is the one
 * opening path used by TextFile, ByteFile and ReadWholeFile. Open failures become EInOutError with
 * the old run-time codes via raiseOpenError, and ReadWholeFile converts those to EFOpenError. Each
 * file class needs a name from Assign before Reset opens it; Close clears the handle.
 */
#include "rtl/Rtl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool pathExists(const std::string& p)
{
    struct stat st { };
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of folder Dir whose name equals Name without regard to letter case, or Name itself.
std::string matchEntry(const std::string& dir, const std::string& name)
{
    // An empty folder name means the current directory.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    // A folder that cannot be read gives the name back unchanged, which MapPath takes as "no
    // match".
    if (!d)
        return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        // The first matching entry in readdir order wins when several differ only in letter case.
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

[[noreturn]] void raiseOpenError(int err)
{
    // Known errno values map to the old codes; any other errno is passed on as the code, giving
    // "I/O error N".
    if (err == ENOENT || err == ENOTDIR)
        RaiseIOError(2);
    if (err == EACCES || err == EISDIR || err == EPERM)
        RaiseIOError(5);
    if (err == ENAMETOOLONG)
        RaiseIOError(3);
    RaiseIOError(err);
}

std::FILE* openForReading(const AnsiString& name)
{
    // An empty name is "file not found" before any mapping is tried.
    if (name.empty())
        RaiseIOError(2);
    const std::string path = MapPath(name);
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        RaiseIOError(5); // a folder opens as "access denied", as it did before
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        raiseOpenError(errno);
    return f;
}
} // namespace

std::string MapPath(const AnsiString& name)
{
    std::string p = name;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    // A name that exists as written, after the slash conversion, skips the per-component search.
    if (p.empty() || pathExists(p))
        return p;
    std::string result;
    size_t i = 0;
    // An absolute path keeps its leading slash, and the search starts after it.
    if (p[0] == '/') {
        result = "/";
        i = 1;
    }
    bool resolving = true;
    // The bound is inclusive so that a trailing slash still produces a final, empty component.
    while (i <= p.size()) {
        const size_t slash = p.find('/', i);
        const size_t end = slash == std::string::npos ? p.size() : slash;
        std::string comp = p.substr(i, end - i);
        // Empty, "." and ".." components are copied as written.
        if (!comp.empty() && comp != "." && comp != "..") {
            const std::string dir = result.empty() ? std::string(".") : result;
            // Example: for "Data/readme.txt" in a tree holding "data/README.TXT", "Data" is
            // missing, so matchEntry(".", "Data") gives "data"; then "data/readme.txt" is missing,
            // so matchEntry("data/", "readme.txt") gives "README.TXT", and the result is
            // "data/README.TXT".
            if (resolving && !pathExists((result.empty() ? std::string() : result) + comp)) {
                const std::string m = matchEntry(dir, comp);
                if (m == comp)
                    resolving = false; // nothing matches: the rest stays as written
                comp = m;
            }
        }
        result += comp;
        if (slash == std::string::npos)
            break;
        result += '/';
        i = slash + 1;
    }
    return result;
}

bool FileExists(const AnsiString& name)
{
    if (name.empty())
        return false;
    struct stat st { };
    return ::stat(MapPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const AnsiString& name)
{
    if (name.empty())
        return false;
    struct stat st { };
    return ::stat(MapPath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

AnsiString GetCurrentDir()
{
    std::string buf(4096, '\0');
    // When getcwd fails, for example on a path longer than the buffer, the result is the empty
    // text.
    if (!::getcwd(buf.data(), buf.size()))
        return {};
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

bool SetCurrentDir(const AnsiString& dir)
{
    return !dir.empty() && ::chdir(MapPath(dir).c_str()) == 0;
}

TextFile::~TextFile()
{
    Close();
}

void TextFile::Assign(const AnsiString& name)
{
    Close();
    name_ = name;
}

void TextFile::Reset()
{
    Close();
    // If opening raises, f_ stays null because Close already cleared it, so later reads raise 103.
    f_ = openForReading(name_);
}

// Consumes the character it returns. Only code 26 is pushed back, so every later read also sees
// the end.
int TextFile::peek()
{
    if (!f_)
        RaiseIOError(103); // file not open
    const int c = std::fgetc(f_);
    if (c == EOF)
        return EOF;
    if (c == 26) { // Ctrl-Z ends the text
        std::ungetc(c, f_);
        return EOF;
    }
    return c;
}

AnsiString TextFile::ReadLn()
{
    AnsiString line;
    for (;;) {
        const int c = peek();
        if (c == EOF)
            return line;
        if (c == '\r') {
            // CR LF counts as one break; any other character after a CR is pushed back to start
            // the next line.
            const int next = peek();
            if (next != '\n' && next != EOF)
                std::ungetc(next, f_);
            return line;
        }
        line += static_cast<char>(c);
    }
}

bool TextFile::Eof()
{
    // Reads one character ahead and pushes it back; at a code 26, peek has already pushed it back.
    const int c = peek();
    if (c == EOF)
        return true;
    std::ungetc(c, f_);
    return false;
}

void TextFile::Close()
{
    if (f_)
        std::fclose(f_);
    f_ = nullptr;
}

ByteFile::~ByteFile()
{
    Close();
}

void ByteFile::Assign(const AnsiString& name)
{
    Close();
    name_ = name;
}

void ByteFile::Reset()
{
    Close();
    f_ = openForReading(name_);
}

bool ByteFile::fill()
{
    // Refills only when the buffer is drained; end_ is 0 at the end of the file or on a read
    // error.
    if (pos_ < end_)
        return true;
    pos_ = 0;
    end_ = std::fread(buf_, 1, sizeof buf_, f_);
    return end_ > 0;
}

uint8_t ByteFile::Read()
{
    if (!f_)
        RaiseIOError(103);
    if (!fill())
        RaiseIOError(100);
    return buf_[pos_++];
}

bool ByteFile::Eof()
{
    if (!f_)
        RaiseIOError(103);
    return !fill();
}

void ByteFile::Close()
{
    if (f_)
        std::fclose(f_);
    f_ = nullptr;
    // Clearing the counts keeps a later Reset from serving bytes left over from the previous file.
    pos_ = end_ = 0;
}

std::vector<AnsiString> SplitLines(const AnsiString& text)
{
    std::vector<AnsiString> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1); // no regrowth
    size_t start = 0;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text, start, i - start);
            // Example: "a\r\nb\rc\n" gives "a", "b", "c"; the LF after a CR is skipped so CR LF
            // ends only one line.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break becomes the last line; a final break adds no empty line.
    if (start < n)
        lines.push_back(text.substr(start));
    return lines;
}

AnsiString ReadWholeFile(const AnsiString& name)
{
    std::FILE* f = nullptr;
    try {
        f = openForReading(name);
    } catch (const EInOutError& e) {
        // Only code 5 gives "Access is denied"; every other code, including 3, gets the "cannot
        // find" wording.
        throw EFOpenError("Cannot open file \"" + name + "\". "
            + (e.ErrorCode == 5 ? "Access is denied" : "The system cannot find the file specified"));
    }
    AnsiString data;
    struct stat st { };
    if (::fstat(fileno(f), &st) == 0 && st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size)); // one allocation, not a copy per doubling
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, got);
    // The read loop stops both at the end and on an error, and ferror tells the two apart.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        throw EFOpenError("Cannot read file \"" + name + "\"");
    return data;
}
