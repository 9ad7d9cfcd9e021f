/*
 * Tests a runtime layer: a seeded random generator, rounding, Val integer parsing with error
 * positions, 1-based string helpers, text and byte file reading, case-blind path lookup, the
 * command line and the clock. It runs with no QApplication. Randomize and Now read time through
 * rtl::SetClockSource, and both tests restore it with nullptr so later tests see the real clock.
 * File tests write their fixtures into a QTemporaryDir through write. Each _data slot supplies
 * rows that its partner slot reads with QFETCH.
 */
#include "rtl/Rtl.h"
#include "testing/Folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

class TestRtl : public QObject {
    Q_OBJECT
private slots:
    void random();
    void randomReal();
    void randomize();
    void round_data();
    void round();
    void val_data();
    void val();
    void strings();
    void textFileLines_data();
    void textFileLines();
    void lineList_data();
    void lineList();
    void byteFile();
    void fileErrors();
    void pathsIgnoreCase();
    void commandLine();
    void now();

private:
    static AnsiString write(const QTemporaryDir& dir, const char* name, const QByteArray& data);
};

// Writes in binary mode so CR, LF and Ctrl-Z bytes reach disk unchanged. The temporary ofstream is
// destroyed at the end of its statement, which flushes and closes the file before the caller opens
// it.
AnsiString TestRtl::write(const QTemporaryDir& dir, const char* name, const QByteArray& data)
{
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary).write(data.constData(), data.size());
    return path;
}

void TestRtl::random()
{
    // The exact six draws pin the generator for seed 1: one step makes the seed 134775814, and
    // floor(134775814 * 87 / 2^32) = 2 matches the first draw.
    RandSeed = 1;
    QList<int> draws;
    for (int i = 0; i < 6; ++i)
        draws << Random(87);
    QCOMPARE(draws, (QList<int> { 2, 74, 17, 23, 58, 27 }));
    RandSeed = 100;
    Random(87);
    // The second draw from seed 100 reaches 86, the top of the 0..86 range.
    QCOMPARE(Random(87), 86);
    RandSeed = 1;
    // Resetting the seed restarts the sequence: floor(134775814 * 10 / 2^32) = 0.
    QCOMPARE(Random(10), 0);
}

void TestRtl::randomReal()
{
    RandSeed = 1;
    const double r = Random();
    QCOMPARE(RandSeed, 134775814u);
    // Random() advances the seed once and divides the new seed by 2^32, so its result lies in [0,
    // 1).
    QCOMPARE(r, 134775814.0 / 4294967296.0);
}

void TestRtl::randomize()
{
    // The seed is the UTC time of day in milliseconds, whatever the local offset.
    const int64_t day = 86400000;
    // The clock reports 20000 whole days plus 12:34.567 with a 120-minute offset; the seed keeps
    // only the time of day, 43200000 + 34567 = 43234567, and ignores the offset.
    const int64_t ms = 20000 * day + 12 * 3600000 + 34567;
    rtl::SetClockSource([&] { return rtl::ClockReading { ms, 120 }; });
    Randomize();
    rtl::SetClockSource(nullptr);
    QCOMPARE(RandSeed, uint32_t(12 * 3600000 + 34567));
}

void TestRtl::round_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("expected");
    // Exact halves go to the even neighbour (12.5 to 12, 37.5 to 38, -2.5 to -2); anything else
    // goes to the nearest integer.
    QTest::newRow("12.5") << 12.5 << qint64(12);
    QTest::newRow("37.5") << 37.5 << qint64(38);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("2.4999") << 2.4999 << qint64(2);
    QTest::newRow("2.5001") << 2.5001 << qint64(3);
}

void TestRtl::round()
{
    QFETCH(double, x);
    QFETCH(qint64, expected);
    QCOMPARE(Round(x), expected);
}

void TestRtl::val_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("decimal") << QByteArray("42") << 42 << true;
    QTest::newRow("leading blanks") << QByteArray("   17") << 17 << true;
    QTest::newRow("plus") << QByteArray("+5") << 5 << true;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    QTest::newRow("min") << QByteArray("-2147483648") << int(-2147483647 - 1) << true;
    QTest::newRow("max") << QByteArray("2147483647") << 2147483647 << true;
    QTest::newRow("over max") << QByteArray("2147483648") << 0 << false;
    QTest::newRow("under min") << QByteArray("-2147483649") << 0 << false;
    // Hex forms ($, x, X, 0x) take up to eight digits and wrap into int32, so $FFFFFFFF is -1 and
    // 0X80000000 is the minimum; a ninth digit fails.
    QTest::newRow("dollar hex") << QByteArray("$FFFFFFFF") << -1 << true;
    QTest::newRow("dollar hex lower") << QByteArray("$7fffffff") << 2147483647 << true;
    QTest::newRow("x hex") << QByteArray("x10") << 16 << true;
    QTest::newRow("X hex") << QByteArray("X1f") << 31 << true;
    QTest::newRow("0x hex") << QByteArray("0x1F") << 31 << true;
    QTest::newRow("0X hex") << QByteArray("0X80000000") << int(-2147483647 - 1) << true;
    QTest::newRow("hex too wide") << QByteArray("$100000000") << 0 << false;
    // A sign may not come before a hex prefix.
    QTest::newRow("sign then hex") << QByteArray("-$10") << 0 << false;
    QTest::newRow("empty") << QByteArray("") << 0 << false;
    QTest::newRow("blanks alone") << QByteArray("   ") << 0 << false;
    QTest::newRow("sign alone") << QByteArray("-") << 0 << false;
    QTest::newRow("dollar alone") << QByteArray("$") << 0 << false;
    QTest::newRow("trailing letter") << QByteArray("42a") << 0 << false;
    QTest::newRow("trailing blank") << QByteArray("42 ") << 0 << false;
    QTest::newRow("inner blank") << QByteArray("4 2") << 0 << false;
    QTest::newRow("decimal point") << QByteArray("4.2") << 0 << false;
}

void TestRtl::val()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(bool, valid);
    // v starts at 99 so a valid row proves Val wrote the result; on failure v is not checked.
    int32_t v = 99, code = 0;
    Val(text.toStdString(), v, code);
    if (valid) {
        QCOMPARE(code, 0);
        QCOMPARE(v, value);
    } else {
        // code is the 1-based position of the offending character; it may be one past the end when
        // the text stops too early, as with "" or "-".
        QVERIFY(code > 0);
        QVERIFY(code <= text.size() + 1);
    }
}

void TestRtl::strings()
{
    // Copy counts from 1, clips the count at the end, gives empty past the end and treats start 0
    // like 1.
    QCOMPARE(Copy("abcdef", 2, 3), AnsiString("bcd"));
    QCOMPARE(Copy("abc", 3, 10), AnsiString("c"));
    QCOMPARE(Copy("abc", 4, 1), AnsiString(""));
    QCOMPARE(Copy("abc", 0, 2), AnsiString("ab"));
    QCOMPARE(Pos("cd", "abcdcd"), 3);
    QCOMPARE(Pos("x", "abc"), 0);
    // Pos returns a 1-based position, or 0 when not found, including for an empty needle.
    QCOMPARE(Pos("", "abc"), 0);
    AnsiString s = "abcdef";
    Delete(s, 2, 2);
    QCOMPARE(s, AnsiString("adef"));
    // Delete past the end leaves the string alone, while Insert past the end appends.
    Delete(s, 9, 1);
    QCOMPARE(s, AnsiString("adef"));
    Insert("XY", s, 2);
    QCOMPARE(s, AnsiString("aXYdef"));
    Insert("!", s, 99);
    QCOMPARE(s, AnsiString("aXYdef!"));
    // Only ASCII letters change case; the byte \xe9 is kept.
    QCOMPARE(UpperCase("abz\xe9-Q"), AnsiString("ABZ\xe9-Q"));
    // Trim removes tabs and control characters such as \x01 as well as blanks.
    QCOMPARE(Trim(" \t x y \x01"), AnsiString("x y"));
    QCOMPARE(IntToStr(-45), AnsiString("-45"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt("12x"));
    QCOMPARE(StrToInt("-12"), -12);
}

void TestRtl::textFileLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList { "a", "b" };
    // Only CR LF or a lone CR ends a line; a lone LF stays inside the line.
    QTest::newRow("lone LF is a character") << QByteArray("a\nb\r\nc") << QStringList { "a\nb", "c" };
    // Ctrl-Z ends the text, so nothing after it is read.
    QTest::newRow("Ctrl-Z ends") << QByteArray("a\r\nb\x1a\r\nc\r\n") << QStringList { "a", "b" };
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx") << QStringList { "", "", "x" };
    QTest::newRow("empty file") << QByteArray("") << QStringList {};
}

void TestRtl::textFileLines()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    TextFile f;
    AssignFile(f, write(dir, "t.txt", data));
    Reset(f);
    QStringList got;
    while (!Eof(f)) {
        AnsiString line;
        ReadLn(f, line);
        got << QString::fromStdString(line);
        // Stops an endless loop after 100 lines if Eof never turns true.
        QVERIFY(got.size() < 100);
    }
    CloseFile(f);
    QCOMPARE(got, lines);
}

void TestRtl::lineList_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    // SplitLines also breaks on LF; a final break adds no empty line, but a break alone gives one
    // empty line.
    QTest::newRow("last break opens no line") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::newRow("no last break") << QByteArray("a\nb") << QStringList { "a", "b" };
    QTest::newRow("CR, LF and CR LF") << QByteArray("a\rb\nc\r\nd") << QStringList { "a", "b", "c", "d" };
    QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << QStringList { "a", "", "b" };
    QTest::newRow("only a break") << QByteArray("\r\n") << QStringList { "" };
    QTest::newRow("empty") << QByteArray("") << QStringList {};
}

void TestRtl::lineList()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    QStringList got;
    for (const auto& l : SplitLines(data.toStdString()))
        got << QString::fromStdString(l);
    QCOMPARE(got, lines);
}

void TestRtl::byteFile()
{
    QTemporaryDir dir;
    ByteFile f;
    AssignFile(f, write(dir, "b.bin", QByteArray("\x00\xff\x1a", 3)));
    Reset(f);
    uint8_t b = 1;
    Read(f, b);
    QCOMPARE(b, uint8_t(0));
    Read(f, b);
    QCOMPARE(b, uint8_t(255));
    QVERIFY(!Eof(f));
    Read(f, b);
    QCOMPARE(b, uint8_t(26)); // no end-of-text mark in a byte file
    QVERIFY(Eof(f));
    try {
        Read(f, b);
        QFAIL("a read at the end must raise");
    } catch (const EInOutError& e) {
        // Reading past the end raises I/O error 100.
        QCOMPARE(e.ErrorCode, 100);
        QCOMPARE(e.Message, AnsiString("Read beyond end of file"));
    }
    CloseFile(f);
    // A file longer than any read-ahead: every byte in order, then the end; Reset starts over.
    QByteArray big;
    // The values repeat every 251 bytes, so a lost, repeated or misplaced chunk changes the
    // comparison.
    for (int i = 0; i < 100000; ++i)
        big.append(static_cast<char>(i * 7 % 251));
    AssignFile(f, write(dir, "big.bin", big));
    for (int pass = 0; pass < 2; ++pass) {
        Reset(f);
        // Reading one byte and then resetting checks that Reset rewinds to the first byte in
        // mid-file.
        if (pass == 1) {
            Read(f, b);
            Reset(f);
        }
        QByteArray got;
        while (!Eof(f)) {
            Read(f, b);
            got.append(static_cast<char>(b));
        }
        QCOMPARE(got, big);
        // Once at the end, every further Read raises.
        QVERIFY_THROWS_EXCEPTION(EInOutError, Read(f, b));
    }
    CloseFile(f);
    QVERIFY_THROWS_EXCEPTION(EInOutError, Read(f, b)); // closed
}

void TestRtl::fileErrors()
{
    QTemporaryDir dir;
    TextFile t;
    AssignFile(t, dir.filePath("missing.txt").toStdString());
    try {
        Reset(t);
        QFAIL("a missing file must raise");
    } catch (const EInOutError& e) {
        // A missing file gives I/O error 2.
        QCOMPARE(e.ErrorCode, 2);
        QCOMPARE(e.Message, AnsiString("File not found"));
    }
    ByteFile b;
    AssignFile(b, dir.path().toStdString());
    QVERIFY_THROWS_EXCEPTION(EInOutError, Reset(b)); // a folder
    // FileExists is false for a folder while DirectoryExists is true.
    QVERIFY(!FileExists(dir.path().toStdString()));
    QVERIFY(DirectoryExists(dir.path().toStdString()));
    // ReadWholeFile reports a missing file with EFOpenError, not EInOutError.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, ReadWholeFile(dir.filePath("missing.txt").toStdString()));
    if (::geteuid() != 0) { // root reads anything
        const AnsiString locked = write(dir, "locked.txt", "x");
        ::chmod(locked.c_str(), 0);
        AssignFile(t, locked);
        QVERIFY_THROWS_EXCEPTION(EInOutError, Reset(t));
    }
}

void TestRtl::pathsIgnoreCase()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Data"));
    write(dir, "Data/QuizlQ1d.TXT", "x");
    const AnsiString base = dir.path().toStdString();
    // Backslashes work as separators and case is ignored on lookup.
    QVERIFY(FileExists(base + "\\data\\quizlq1d.txt"));
    QVERIFY(FileExists(base + "/DATA/QUIZLQ1D.TXT"));
    // MapPath returns the on-disk spelling with forward slashes.
    QCOMPARE(MapPath(base + "\\data\\quizlq1d.txt"), base + "/Data/QuizlQ1d.TXT");
    QVERIFY(!FileExists(base + "\\data\\other.txt"));
    // Relative names resolve against the current folder.
    {
        testing::CurrentFolderGuard guard;
        QVERIFY(SetCurrentDir(base));
        // A relative name with a backslash and different case resolves against the folder set by
        // SetCurrentDir.
        QVERIFY(FileExists("data\\QUIZLQ1D.txt"));
    }
}

void TestRtl::commandLine()
{
    SetCommandLine(std::vector<AnsiString> { "/opt/prog", "one", "two words" });
    // ParamCount leaves out entry 0, the program path.
    QCOMPARE(ParamCount(), 2);
    QCOMPARE(ParamStr(0), AnsiString("/opt/prog"));
    QCOMPARE(ParamStr(2), AnsiString("two words"));
    // An index past the count gives an empty string.
    QCOMPARE(ParamStr(3), AnsiString(""));
    SetCommandLine(std::vector<AnsiString> { "/opt/prog" });
    QCOMPARE(ParamCount(), 0);
}

void TestRtl::now()
{
    // 1 Jan 1970 00:00 UTC is day 25569; the local offset moves it.
    rtl::SetClockSource([] { return rtl::ClockReading { 0, 0 }; });
    QCOMPARE(Now(), 25569.0);
    rtl::SetClockSource([] { return rtl::ClockReading { 86400000 / 2, 60 }; });
    // The offset is in minutes: half a day plus 60 minutes gives 25569.5 + 1/24.
    QCOMPARE(Now(), 25569.5 + 1.0 / 24);
    rtl::SetClockSource(nullptr);
    QVERIFY(Now() > 45000); // some day after 2023
}

QTEST_APPLESS_MAIN(TestRtl)
#include "tst_rtl.moc"
