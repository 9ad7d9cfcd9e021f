/*
 * Drives the main form and the scoreboard through scripted message boxes and a settable clock. It
 * covers loading pairs from plain and coded files named on the command line, the shuffle, pairing
 * clicks, the wrong-in-row count with its penalty timer, the score entry on a cleared board, the
 * time display, refused arrow keys and the menus. Every test runs in a new temporary working
 * directory with fresh box and clock hosts. start() queues answers, sets the command line and
 * creates both forms; cleanup deletes them and restores the directory and command line. Helpers
 * read abMatchRow, which gives for each right row the left row of its other half.
 */
#include "KeyrankEncoder.h"
#include "Pairou1.h"
#include "ScoreboardU1.h"
#include "testing/Testing.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace testing;
using Lines = std::vector<AnsiString>;
using Pairs = std::vector<std::pair<AnsiString, AnsiString>>;
// Both vector types pass through data columns and QFETCH.
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Pairs)

namespace {
const AnsiString kNoPairs = "You must have more pairs. Program will end.";
const AnsiString kExtension = "Prgm is hard coded to require data files named *.txt or *.bin";
const AnsiString kLoadFailed = "There was some problem loading the data. Report Err: 2005oct9";
// The six pairs shown when no data file loads, in their row order.
const Pairs kBuiltIn { { "red", "rouge" }, { "cheese", "fromage" }, { "thank you", "merci" }, { "green", "vert" },
    { "yes", "oui" }, { "no", "non" } };
// The program's boxes break their lines with a bare CR.
const char CR = '\r';

Lines header()
{
    // Every pair file here begins with these three lines, which never become rows.
    return { "header one", "header two", "header three" };
}
Lines pairLines(int n)
{
    Lines lines = header();
    for (int i = 0; i < n; ++i)
        lines.push_back("w" + IntToStr(i) + "\\m" + IntToStr(i));
    return lines;
}
Pairs pairsOf(int n)
{
    Pairs p;
    for (int i = 0; i < n; ++i)
        p.push_back({ "w" + IntToStr(i), "m" + IntToStr(i) });
    return p;
}
} // namespace

class TestPairo : public QObject {
    Q_OBJECT
private slots:
    // Kept before init changes the working directory, so coded fixtures in data/ can still be
    // found by full path.
    void initTestCase() { buildDir = GetCurrentDir(); }
    void init();
    void cleanup();

    void startRound_data();
    void startRound();
    void readFaultEndsTheRoundStart();
    void hostileFiles_data();
    void hostileFiles();
    void shuffleMakesElevenSwaps();
    void rowsBelowLastRowKept();
    void pairsEmptyCellsAndMoveTheOtherSelection();
    void wrongInRowCountsSameColumnMisses();
    void penalty_data();
    void penalty();
    void penaltyRestarts();
    void noPairDuringPenalty();
    void boardCleared_data();
    void boardCleared();
    void emptyRowsBelowLastRowArePairs();
    void backgroundClickCountsAsLeft();
    void timeDisplay();
    void secondsRoundHalfToEven_data();
    void secondsRoundHalfToEven();
    void upAndDownRefused();
    void copyrightAndAbout();
    void help();
    void quit();

private:
    // Starts the program on a data file (none: no parameter) with the boxes scripted.
    void start(const AnsiString& dataFile, int answers = 0);
    void writeFile(const AnsiString& name, const Lines& lines, const AnsiString& end = "\r\n");
    // For each right row r, its text is the right half of the pair in left row abMatchRow[r].
    void verifyRound(const Pairs& expected);
    int rightRowOf(int leftRow) const;
    void matchPair(int leftRow);
    int missForLeft() const; // a left row that is no pair with the right selection
    // Clicks on left row 0, matched already, that count as in the same column.
    void missesOnTheLeft(int n);

    AnsiString buildDir;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedBoxHost> boxes;
    std::unique_ptr<TestClock> clock;
    TPairof1* f = nullptr;
};

void TestPairo::init()
{
    ResetApplication();
    dir = std::make_unique<QTemporaryDir>();
    // The temporary directory becomes the current one, so files written by relative name, and the
    // program's own lookups of PairoDefault.bin or Pairo.hlp, land there.
    SetCurrentDir(dir->path().toStdString());
    boxes = std::make_unique<ScriptedBoxHost>();
    clock = std::make_unique<TestClock>();
}

void TestPairo::cleanup()
{
    delete ScoreboardF1;
    // Both globals are nulled after deletion, so the next start creates new forms.
    ScoreboardF1 = nullptr;
    delete Pairof1;
    Pairof1 = nullptr;
    boxes.reset();
    clock.reset();
    SetCurrentDir(buildDir);
    dir.reset();
    SetCommandLine(std::vector<AnsiString> { "pairo" });
}

void TestPairo::start(const AnsiString& dataFile, int answers)
{
    // Answers are queued before the forms exist, because the data file is read, and any box shown,
    // while the main form is created.
    for (int i = 0; i < answers; ++i)
        boxes->answer("OK");
    SetCommandLine(
        dataFile.empty() ? std::vector<AnsiString> { "pairo" } : std::vector<AnsiString> { "pairo", dataFile });
    Application->CreateForm(Pairof1);
    Application->CreateForm(ScoreboardF1);
    f = Pairof1;
    f->Show();
}

void TestPairo::writeFile(const AnsiString& name, const Lines& lines, const AnsiString& end)
{
    // Binary mode writes the "\r\n" default, or any other end, byte for byte.
    std::ofstream out(name, std::ios::binary);
    for (const AnsiString& l : lines)
        out << l << end;
}

void TestPairo::verifyRound(const Pairs& expected)
{
    // bLastRow is the last loaded row, so six pairs give 5.
    QCOMPARE(int(f->bLastRow), int(expected.size()) - 1);
    std::vector<bool> seen(expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        QCOMPARE(f->sgLeft->Cells(0, int(r)), expected[r].first); // file order
        const uint8_t left = f->abMatchRow[r];
        // Each right row must point at a distinct loaded left row, so abMatchRow is a permutation
        // of the loaded rows.
        QVERIFY(left < expected.size() && !seen[left]);
        seen[left] = true;
        QCOMPARE(f->sgRight->Cells(0, int(r)), expected[left].second);
    }
    // Rows past the loaded ones keep their own index in all 18 entries, so the shuffle touched
    // only loaded rows.
    for (size_t r = expected.size(); r < 18; ++r)
        QCOMPARE(int(f->abMatchRow[r]), int(r));
    QCOMPARE(f->sgLeft->Row(), 0);
    QCOMPARE(f->sgRight->Row(), 0);
    QVERIFY(!f->Timer1->Enabled());
}

int TestPairo::rightRowOf(int leftRow) const
{
    for (int r = 0; r < 18; ++r)
        if (f->abMatchRow[r] == leftRow)
            return r;
    // -1 once the left row's half is matched, since its entry then holds MatchedMark.
    return -1;
}

void TestPairo::matchPair(int leftRow)
{
    // Right first unless the left row is selected already, so no click on the way makes a pair.
    if (f->sgLeft->Row() != leftRow) {
        clickCell(f->sgRight, 0, rightRowOf(leftRow));
        clickCell(f->sgLeft, 0, leftRow);
    } else {
        // The left row is already selected, so the right click alone completes the pair.
        clickCell(f->sgRight, 0, rightRowOf(leftRow));
    }
}

int TestPairo::missForLeft() const
{
    const int counterpart = f->abMatchRow[f->sgRight->Row()];
    // Picks left row 1 when the right selection's half is in row 0, and row 0 otherwise. For
    // example, abMatchRow[2] = 0 with right row 2 selected gives 1.
    return counterpart == 0 ? 1 : 0;
}

void TestPairo::missesOnTheLeft(int n)
{
    // Row 0 must already be matched by the caller, so none of these clicks makes a pair.
    if (!f->boLastClickLeft)
        clickCell(f->sgLeft, 0, 0); // a change of column, which counts nothing
    for (int i = 0; i < n; ++i)
        clickCell(f->sgLeft, 0, 0);
}

void TestPairo::startRound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Lines>("lines"); // written to the file unless the name is a fixture
    QTest::addColumn<Lines>("messages");
    QTest::addColumn<Pairs>("expected");
    QTest::addColumn<bool>("terminated");

    // With no parameter the program looks for PairoDefault.bin, reports that it is missing and
    // goes on with the built-in pairs.
    QTest::newRow("no parameter, no default file")
        << "" << Lines() << Lines { "No file named PairoDefault.bin was found." } << kBuiltIn << false;
    QTest::newRow("missing plain file") << "gone.txt" << Lines() << Lines { "No file named gone.txt was found." }
                                        << kBuiltIn << false;
    // The extension is compared without regard to case.
    QTest::newRow("TxT read as plain") << "pairs.TxT" << pairLines(6) << Lines() << pairsOf(6) << false;
    QTest::newRow("dat refused") << "pairs.dat" << pairLines(6) << Lines { kExtension } << kBuiltIn << true;
    // A name of just "txt" has no extension and is refused like any other.
    QTest::newRow("three characters") << "txt" << Lines() << Lines { kExtension } << kBuiltIn << true;
    QTest::newRow("header lines only") << "h.txt" << header() << Lines { kNoPairs } << Pairs() << true;
    QTest::newRow("empty file") << "e.txt" << Lines() << Lines { kNoPairs } << Pairs() << true;
    // Five pairs end the program while six load, so six is the least.
    QTest::newRow("five pairs") << "five.txt" << pairLines(5) << Lines { kNoPairs } << Pairs() << true;
    QTest::newRow("eight pairs replace the built-in ones")
        << "eight.txt" << pairLines(8) << Lines() << pairsOf(8) << false;
    QTest::newRow("seventeen pairs") << "p17.txt" << pairLines(17) << Lines() << pairsOf(17) << false;
    // Only the first 17 pairs are loaded.
    QTest::newRow("lines after the seventeenth pair ignored")
        << "p20.txt" << pairLines(20) << Lines() << pairsOf(17) << false;
    Lines split = header();
    for (const char* l : { "  cat\\chat  ", "", "   ", "\t", "cat \\ chat", "a\\b\\c", "\\x", "x\\", "no backslash" })
        split.push_back(l);
    // Outer blanks and tabs are trimmed, and blank lines give no row, while the halves keep their
    // inner blanks. A line splits at its first backslash, and a line without one gives BAD DATA.
    // The 300-character line does too, its backslash lying beyond what 8 bits count.
    split.push_back(AnsiString(300, 'a') + "\\b");
    QTest::newRow("trimming and splitting")
        << "split.txt" << split << Lines()
        << Pairs { { "cat", "chat" }, { "cat ", " chat" }, { "a", "b\\c" }, { "", "x" }, { "x", "" },
               { "BAD DATA", "MISSING \\" }, { "BAD DATA", "MISSING \\" } }
        << false;
    // Blank lines inside the coded file are skipped like plain ones.
    QTest::newRow("coded file with blank lines")
        << "pairs.bin" << Lines() << Lines()
        << Pairs { { "cat", "chat" }, { "dog", "chien" }, { "BAD DATA", "MISSING \\" }, { "sun", "soleil" },
               { "moon", "lune" }, { "tree", "arbre" }, { "book", "livre" } }
        << false;
    // The load goes on after the failure: three lines are left, too few pairs.
    QTest::newRow("coded file with a fault")
        << "badlineend.bin" << Lines() << Lines { kLoadFailed, kNoPairs } << Pairs() << true;
}

void TestPairo::startRound()
{
    QFETCH(QString, name);
    QFETCH(Lines, lines);
    QFETCH(Lines, messages);
    QFETCH(Pairs, expected);
    QFETCH(bool, terminated);
    AnsiString file = name.toStdString();
    // .bin names are fixtures read from the build directory by full path. Others are written into
    // the temporary directory, and "e.txt" is written even with no lines so that an empty file
    // exists rather than none.
    if (name.endsWith(".bin"))
        file = buildDir + "/data/" + file;
    else if (!lines.empty() || name.startsWith("e."))
        writeFile(file, lines);
    start(file, terminated ? 1 : int(messages.size()));
    QCOMPARE(boxes->texts(), messages);
    QCOMPARE(Application->Terminated(), terminated);
    if (!expected.empty())
        verifyRound(expected);
    // These are checked on every row, ending ones too: the caption, title and grid sizes are set
    // whatever the file holds.
    QCOMPARE(f->Caption(), AnsiString("Pairo, Match Pairs. Version 9 Nov 05"));
    QCOMPARE(Application->Title(), AnsiString("Pairo"));
    QCOMPARE(f->sgLeft->RowCount(), 17);
    QCOMPARE(f->sgRight->DefaultColWidth(), 148);
}

void TestPairo::readFaultEndsTheRoundStart()
{
    // A coded file that ends inside a line end: the platform's error box, and no shuffle.
    start(buildDir + "/data/cutcr.bin", 1);
    // Only the platform's box appears, with no box of the program's own about the load.
    QCOMPARE(int(boxes->boxes().size()), 1);
    QCOMPARE(boxes->boxes()[0].request.kind, BoxKind::Error);
    QCOMPARE(boxes->lastText(), AnsiString("Read beyond end of file."));
    QVERIFY(!Application->Terminated());
    // Every entry still holds its own index, so no shuffle ran.
    for (int r = 0; r < 18; ++r)
        QCOMPARE(int(f->abMatchRow[size_t(r)]), r);
}

namespace {
// How a hostile data file is made: a file of the content, a folder of that name, a file nobody
// may read, or none at all.
enum class Entry { File, Folder, Unreadable, Missing };

AnsiString garbage(size_t n)
{
    AnsiString b(n, '\0');
    // A fixed seed makes the same 4096 bytes on every run. The program reseeds from the clock when
    // it shuffles.
    RandSeed = 2005;
    for (char& c : b)
        c = char(Random(256));
    return b;
}

AnsiString joined(const Lines& lines, const AnsiString& end)
{
    AnsiString t;
    for (const AnsiString& l : lines)
        t += l + end;
    // Every line, the last included, is followed by end.
    return t;
}

// Seventeen pairs, then lines of a kilobyte each up to `bytes` in all: rows beyond the grids.
Lines seventeenPairsThenBulk(size_t bytes)
{
    Lines lines = pairLines(17);
    // size counts only the bulk lines, each one its text plus 2 for CRLF. About ten thousand lines
    // of roughly a kilobyte reach 10 MB.
    for (size_t size = 0; size < bytes; size += lines.back().size() + 2)
        lines.push_back("x" + IntToStr(int(lines.size())) + "\\" + AnsiString(1000, 'y'));
    return lines;
}

// The same lines as a coded file: the first line is its plain header line.
AnsiString coded(const Lines& lines, const AnsiString& end, const AnsiString& headerEnd = "\r\n")
{
    KeyrankEncodeOptions options;
    options.headerEnd = headerEnd;
    // The header goes to the encoder as a separate line, ended by headerEnd. The other lines are
    // joined with end and coded as one body.
    return EncodeKeyrank(lines[0], joined(Lines(lines.begin() + 1, lines.end()), end), options);
}
} // namespace
Q_DECLARE_METATYPE(Entry)

void TestPairo::hostileFiles_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Lines>("messages"); // every box, in order
    QTest::addColumn<int>("seen"); // the boxes before a request to end, which the user answers
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<Pairs>("expected"); // the round shown; none when a fault stopped its start

    const AnsiString readBeyond = "Read beyond end of file.";
    const AnsiString denied = "File access denied.";
    const AnsiString keyrankProblem = "There is a problem in Keyrank, ID:2005oct9";
    // The explicit length keeps embedded 0 bytes, which a C string would cut short.
    auto bytes = [](const AnsiString& s) { return QByteArray(s.data(), qsizetype(s.size())); };

    Lines longLine = header();
    longLine.push_back(AnsiString(99998, 'a') + "\\b"); // the backslash beyond what 8 bits hold
    for (int i = 0; i < 5; ++i)
        longLine.push_back("w" + IntToStr(i) + "\\m" + IntToStr(i));
    // The BAD DATA row counts, so the five pairs after it make the six rows needed.
    Pairs longLinePairs { { "BAD DATA", "MISSING \\" } };
    for (const auto& p : pairsOf(5))
        longLinePairs.push_back(p);
    // 0 and 255 at both ends of every line and inside it; 0 and blanks are trimmed, 255 is not.
    Lines zeroFF { AnsiString("\0\xFFhead\0one\xFF", 11), AnsiString("\0\0", 2), AnsiString("\xFF\xFF") };
    Pairs zeroFFPairs, zeroFFCoded;
    for (int i = 0; i < 6; ++i) {
        const AnsiString n = IntToStr(i);
        zeroFF.push_back(AnsiString("\0\xFFw", 3) + n + AnsiString("\0\\\xFFm", 4) + n + AnsiString("\xFF\0", 2));
        // As plain text, the 0 at each end of the line is trimmed, but the 0 before the backslash
        // stays in the left half.
        zeroFFPairs.push_back({ AnsiString("\xFFw") + n + AnsiString("\0", 1), "\xFFm" + n + "\xFF" });
        zeroFFCoded.push_back({ "**w" + n + "*", "*m" + n + "**" }); // neither code is shown: "*"
    }
    // 10 << 20 is 10,485,760 bytes of bulk after the pairs.
    const Lines tenMB = seventeenPairsThenBulk(10 << 20);
    const QByteArray lineBreaks = QByteArray("\r\n").repeated(1000);

    // Plain files.
    QTest::newRow("txt empty: too few pairs, the program ends")
        << Entry::File << "e.txt" << QByteArray() << Lines { kNoPairs } << 1 << true << Pairs();
    QTest::newRow("txt one byte: too few pairs, ends")
        << Entry::File << "b.txt" << QByteArray("x") << Lines { kNoPairs } << 1 << true << Pairs();
    QTest::newRow("txt binary garbage: too few pairs, ends")
        << Entry::File << "g.txt" << bytes(garbage(4096)) << Lines { kNoPairs } << 1 << true << Pairs();
    // A thousand CRLFs are all blank lines, so no row is filled.
    QTest::newRow("txt only line breaks: blank lines fill no row, ends")
        << Entry::File << "n.txt" << lineBreaks << Lines { kNoPairs } << 1 << true << Pairs();
    QTest::newRow("txt 10 MB, 17 pairs and then more: the 17 shown")
        << Entry::File << "big.txt" << bytes(joined(tenMB, "\r\n")) << Lines() << 0 << false << pairsOf(17);
    QTest::newRow("txt line of 100,000 characters: BAD DATA row, then the pairs")
        << Entry::File << "long.txt" << bytes(joined(longLine, "\r\n")) << Lines() << 0 << false << longLinePairs;
    // A lone CR ends a plain line.
    QTest::newRow("txt CR-only endings: six pairs")
        << Entry::File << "cr.txt" << bytes(joined(pairLines(6), "\r")) << Lines() << 0 << false << pairsOf(6);
    // LF does not end a plain line, so the whole file is one header line.
    QTest::newRow("txt LF-only endings: one header line, too few pairs, ends")
        << Entry::File << "lf.txt" << bytes(joined(pairLines(6), "\n")) << Lines { kNoPairs } << 1 << true << Pairs();
    QTest::newRow("txt bytes 0 and 255: six pairs, 255 kept")
        << Entry::File << "z.txt" << bytes(joined(zeroFF, "\r\n")) << Lines() << 0 << false << zeroFFPairs;
    // A folder of that name is reported as a missing file.
    QTest::newRow("txt path is a folder: no such file, built-in pairs")
        << Entry::Folder << "dir.txt" << QByteArray() << Lines { "No file named dir.txt was found." } << 1 << false
        << kBuiltIn;
    // The platform's error box stops the round start, but the program keeps running.
    QTest::newRow("txt without read permission: error box, the round start stops")
        << Entry::Unreadable << "locked.txt" << QByteArray("x") << Lines { denied } << 1 << false << Pairs();
    QTest::newRow("txt missing: no such file, built-in pairs")
        << Entry::Missing << "gone.txt" << QByteArray() << Lines { "No file named gone.txt was found." } << 1 << false
        << kBuiltIn;

    // Coded files: raw hostile bytes, and hostile lines coded as the encoder writes them.
    QTest::newRow("bin empty: error box, the round start stops")
        << Entry::File << "e.bin" << QByteArray() << Lines { readBeyond } << 1 << false << Pairs();
    QTest::newRow("bin one byte: error box, stops")
        << Entry::File << "b.bin" << QByteArray("x") << Lines { readBeyond } << 1 << false << Pairs();
    QTest::newRow("bin binary garbage: failed load, ends")
        << Entry::File << "g.bin" << bytes(garbage(4096)) << Lines { kLoadFailed } << 1 << true << Pairs();
    // The first line is empty, so the key id box comes first. The load then fails and leaves too
    // few pairs, which ends the program.
    QTest::newRow("bin only line breaks: empty header, failed load, ends")
        << Entry::File << "n.bin" << lineBreaks << Lines { keyrankProblem, kLoadFailed, kNoPairs } << 2 << true
        << Pairs();
    QTest::newRow("bin 10 MB, 17 coded pairs and then more: the 17 shown")
        << Entry::File << "big.bin" << bytes(coded(tenMB, "\r\n")) << Lines() << 0 << false << pairsOf(17);
    QTest::newRow("bin coded line of 100,000 characters: BAD DATA row, then the pairs")
        << Entry::File << "long.bin" << bytes(coded(longLine, "\r\n")) << Lines() << 0 << false << longLinePairs;
    // The last CR waits for the unit of its line end, which never comes.
    QTest::newRow("bin coded CR-only endings: error box, stops")
        << Entry::File << "cr.bin" << bytes(coded(pairLines(6), "\r")) << Lines { readBeyond } << 1 << false << Pairs();
    // With LF as the header's end too, the whole body reads as one line.
    QTest::newRow("bin coded LF-only endings: one body line, too few pairs, ends")
        << Entry::File << "lf.bin" << bytes(coded(pairLines(6), "\n", "\n")) << Lines { kNoPairs } << 1 << true
        << Pairs();
    QTest::newRow("bin coded bytes 0 and 255: shown as *, six pairs")
        << Entry::File << "z.bin" << bytes(coded(zeroFF, "\r\n")) << Lines() << 0 << false << zeroFFCoded;
    QTest::newRow("bin path is a folder: no such file, built-in pairs")
        << Entry::Folder << "dir.bin" << QByteArray() << Lines { "No file named dir.bin was found." } << 1 << false
        << kBuiltIn;
    QTest::newRow("bin without read permission: error box, stops")
        << Entry::Unreadable << "locked.bin" << QByteArray("x") << Lines { denied } << 1 << false << Pairs();
    QTest::newRow("bin missing: no such file, built-in pairs")
        << Entry::Missing << "gone.bin" << QByteArray() << Lines { "No file named gone.bin was found." } << 1 << false
        << kBuiltIn;
}

void TestPairo::hostileFiles()
{
    QFETCH(Entry, entry);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(Lines, messages);
    QFETCH(int, seen);
    QFETCH(bool, terminated);
    QFETCH(Pairs, expected);
    // The root user can read a file with no permissions, which would defeat this case.
    if (entry == Entry::Unreadable && geteuid() == 0)
        QSKIP("root reads every file");
    const std::string file = name.toStdString();
    if (entry == Entry::Folder)
        std::filesystem::create_directory(file);
    if (entry == Entry::File || entry == Entry::Unreadable)
        std::ofstream(file, std::ios::binary).write(content.data(), content.size());
    // Content is written first and the permissions removed afterwards; a file without them could
    // not be written.
    if (entry == Entry::Unreadable)
        std::filesystem::permissions(file, std::filesystem::perms::none);

    start(file, seen);
    QCOMPARE(boxes->texts(), messages);
    QCOMPARE(Application->Terminated(), terminated);
    if (terminated)
        return; // the program ends once the creation is over
    // The scoreboard is created and shown even when the round start stopped.
    QVERIFY(ScoreboardF1 && isShown(ScoreboardF1));
    if (expected.empty()) {
        // The platform's error box stopped the round start: built-in pairs, not shuffled.
        QCOMPARE(boxes->boxes()[0].request.kind, BoxKind::Error);
        for (int r = 0; r < 6; ++r)
            QCOMPARE(f->sgRight->Cells(0, r), kBuiltIn[size_t(r)].second);
        for (int r = 0; r < 18; ++r)
            QCOMPARE(int(f->abMatchRow[size_t(r)]), r);
        return;
    }
    verifyRound(expected);
}

void TestPairo::shuffleMakesElevenSwaps()
{
    writeFile("p.txt", pairLines(9));
    clock->set(1700000123456);
    start("p.txt");
    // The shuffle seeds from the clock: the same draws again give the same 11 swaps.
    RandSeed = static_cast<uint32_t>(1700000123456 % 86400000);
    std::vector<int> order { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    for (int n = 0; n < 11; ++n) {
        int b = 0, c = 0;
        do {
            b = Random(9);
            // Each swap draws two indexes from 0 to 8 and draws again until they differ, so all 11
            // swaps exchange two rows.
            c = Random(9);
        } while (b == c);
        std::swap(order[size_t(b)], order[size_t(c)]);
    }
    for (int r = 0; r < 9; ++r)
        QCOMPARE(int(f->abMatchRow[size_t(r)]), order[size_t(r)]);
    verifyRound(pairsOf(9));
}

void TestPairo::rowsBelowLastRowKept()
{
    writeFile("p.txt", pairLines(12));
    start("p.txt");
    // With the file removed, the restart from mmStart falls back to the built-in pairs.
    std::remove("p.txt");
    boxes->answer("OK");
    clickMenu(f->mmStart);
    QCOMPARE(boxes->lastText(), AnsiString("No file named p.txt was found."));
    verifyRound(kBuiltIn);
    for (int r = 6; r < 12; ++r)
        QCOMPARE(f->sgLeft->Cells(0, r), "w" + IntToStr(r));
}

void TestPairo::pairsEmptyCellsAndMoveTheOtherSelection()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    // A pair made by a click on the left: the right selection moves to its next word, and from
    // the last row it wraps to the first word from row 0.
    clickCell(f->sgRight, 0, 5);
    // The left row whose word pairs with right row 5.
    const int left = f->abMatchRow[5];
    clickCell(f->sgLeft, 0, left);
    QCOMPARE(f->sgLeft->Cells(0, left), AnsiString());
    QCOMPARE(f->sgRight->Cells(0, 5), AnsiString());
    // MatchedMark stops rightRowOf from finding this pair again.
    QCOMPARE(int(f->abMatchRow[5]), int(TPairof1::MatchedMark));
    QCOMPARE(f->sgRight->Row(), 0);
    QCOMPARE(f->sgLeft->Row(), left);
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:1"));
    // Made by a click on the right, the left selection moves on, skipping emptied rows.
    const int next = left == 0 ? 1 : 0;
    clickCell(f->sgRight, 0, 5); // matched already: no pair with any row
    clickCell(f->sgLeft, 0, next);
    clickCell(f->sgRight, 0, rightRowOf(next));
    int expect = next + 1;
    while (expect == left)
        ++expect;
    // The row after next, skipping the emptied left row, wraps at 6. For example, left 1 gives
    // next 0; 1 is emptied, so the selection is on 2.
    QCOMPARE(f->sgLeft->Row(), expect % 6);
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:2"));
    // A matched right row never matches again.
    clickCell(f->sgLeft, 0, left);
    clickCell(f->sgRight, 0, 5);
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:2"));
}

void TestPairo::wrongInRowCountsSameColumnMisses()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    // The first click counts as in the same column.
    clickCell(f->sgLeft, 0, missForLeft());
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:1"));
    // laTmp and laTmp2 report the column test and the grid of the last click.
    QCOMPARE(f->laTmp->Caption(), AnsiString("Col NOT Changed"));
    QCOMPARE(f->laTmp2->Caption(), AnsiString("Clicked left"));
    // Strictly alternating columns never raise it; with three pairs done there is no penalty.
    for (int i = 0; i < 3; ++i) {
        // Right row 0 is still no pair with the left selection, so this click is a change of
        // column.
        clickCell(f->sgRight, 0, 0);
        clickCell(f->sgLeft, 0, missForLeft());
    }
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:1"));
    QCOMPARE(f->laTmp->Caption(), AnsiString("ColChanged"));
    clickCell(f->sgLeft, 0, missForLeft());
    clickCell(f->sgLeft, 0, missForLeft());
    // Two misses in the same column raise the count from 1 to 3.
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:3"));
    QVERIFY(!f->tiAntiRandomClick->Enabled());
}

void TestPairo::penalty_data()
{
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("interval");
    // The interval is 2000 plus 750 for each miss past 2, capped at 3500. For example, 7 misses
    // would give 5750, so 3500.
    QTest::newRow("2 misses") << 2 << 2000;
    QTest::newRow("3 misses") << 3 << 2750;
    QTest::newRow("4 misses") << 4 << 3500;
    QTest::newRow("7 misses, capped") << 7 << 3500;
}

void TestPairo::penalty()
{
    QFETCH(int, misses);
    QFETCH(int, interval);
    writeFile("p.txt", pairLines(8));
    start("p.txt");
    // Three pairs done keep the misses that follow from starting a penalty.
    for (int left = 0; left < 3; ++left)
        matchPair(left);
    clickCell(f->sgLeft, 0, 0); // pairs done: 3, misses, no penalty
    clickCell(f->sgLeft, 0, 0);
    QVERIFY(!f->tiAntiRandomClick->Enabled());
    matchPair(3);
    missesOnTheLeft(misses);
    QCOMPARE(f->Label2->Caption(), "WIR:" + IntToStr(misses));
    QVERIFY(f->tiAntiRandomClick->Enabled());
    QCOMPARE(f->tiAntiRandomClick->Interval(), interval);
    QVERIFY(f->boPenaltyOn);
    QCOMPARE(f->Cursor(), crHourGlass);
    QCOMPARE(f->sgLeft->Cursor(), crHourGlass);
    QCOMPARE(f->sgRight->Cursor(), crHourGlass);
    QCOMPARE(f->laExplainTimeOut->Caption(), AnsiString("There are time penalties for random clicking"));
    // The timer's event ends the penalty: the cursors return, and the note goes back to the web
    // address.
    fireTimer(f->tiAntiRandomClick);
    QVERIFY(!f->boPenaltyOn);
    QVERIFY(!f->tiAntiRandomClick->Enabled());
    QCOMPARE(f->Cursor(), crDefault);
    QCOMPARE(f->sgRight->Cursor(), crDefault);
    QCOMPARE(f->laExplainTimeOut->Caption(), AnsiString(PairoWebAddress));
    // The next click without a pair, in either column, starts a new one at once.
    clickCell(f->sgRight, 0, f->sgRight->Row());
    QVERIFY(f->boPenaltyOn);
}

void TestPairo::penaltyRestarts()
{
    writeFile("p.txt", pairLines(8));
    start("p.txt");
    for (int left = 0; left < 4; ++left)
        matchPair(left);
    // Four pairs done and two misses in one column start a penalty of 2000.
    missesOnTheLeft(2);
    QCOMPARE(f->tiAntiRandomClick->Interval(), 2000);
    // Each click without a pair: in which grid, whether the countdown restarts, and the interval.
    struct Step {
        bool right;
        bool restarts;
        int interval;
    };
    const Step steps[] = {
        { true, false, 2000 }, // a change of column keeps bWrongInRow, and the countdown goes on
        { true, true, 2750 },
        { true, true, 3500 },
        { false, false, 3500 }, // at 4 a change of column leaves the capped interval as it is
        { false, true, 3500 }, // from 5 on, above the cap: every click restarts
        { true, true, 3500 },
    };
    for (const Step& s : steps) {
        // Starts() counts every start of the timer, so a rise shows that the countdown began
        // again.
        const int before = f->tiAntiRandomClick->Starts();
        clickCell(s.right ? f->sgRight : f->sgLeft, 0, s.right ? f->sgRight->Row() : 0);
        QCOMPARE(f->tiAntiRandomClick->Starts() > before, s.restarts);
        QCOMPARE(f->tiAntiRandomClick->Interval(), s.interval);
        QVERIFY(f->tiAntiRandomClick->Enabled());
    }
    // 2 plus three misses in the same column; the two changes of column add nothing, so 5.
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:5"));
}

void TestPairo::noPairDuringPenalty()
{
    writeFile("p.txt", pairLines(8));
    start("p.txt");
    for (int left = 0; left < 4; ++left)
        matchPair(left);
    missesOnTheLeft(2);
    QVERIFY(f->boPenaltyOn);
    // Both halves of a pair selected during the penalty: nothing is emptied...
    clickCell(f->sgLeft, 0, 5);
    clickCell(f->sgRight, 0, rightRowOf(5));
    QCOMPARE(f->sgLeft->Cells(0, 5), AnsiString("w5"));
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:4"));
    // ...until a click after it, with both selections still on the pair.
    fireTimer(f->tiAntiRandomClick);
    clickCell(f->sgRight, 0, rightRowOf(5));
    QCOMPARE(f->sgLeft->Cells(0, 5), AnsiString());
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:5"));
    // A pair sets the count back to 0.
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:0"));
}

void TestPairo::boardCleared_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("entered");
    QTest::newRow("a name") << "Ann" << true;
    // Blanks are not trimmed away: they are a name and get a score row.
    QTest::newRow("blanks are a name") << "  " << true;
    QTest::newRow("left empty") << "" << false;
}

void TestPairo::boardCleared()
{
    QFETCH(QString, name);
    QFETCH(bool, entered);
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    for (int left = 0; left < 5; ++left)
        matchPair(left);
    clock->advance(41600); // the first click was at the start
    // OK answers the congratulation box, and the name is typed into the input box that follows.
    boxes->answer("OK").type(name.toStdString());
    matchPair(5);
    const auto& shown = boxes->boxes();
    QCOMPARE(int(shown.size()), 2);
    // 41.6 seconds are shown rounded to 42.
    QCOMPARE(shown[0].request.text, AnsiString("Congratulations! You cleared the board in 42 seconds."));
    QCOMPARE(shown[1].request.kind, BoxKind::Input);
    QCOMPARE(shown[1].request.caption, AnsiString("Score"));
    QCOMPARE(shown[1].request.text, AnsiString("Name? Or leave blank to avoid going on table."));
    QCOMPARE(shown[1].request.value, AnsiString());
    // Row 1 is the first row below the scoreboard's header.
    QCOMPARE(ScoreboardF1->sgScores->Cells(0, 1), entered ? FormatScore(42) : AnsiString());
    QCOMPARE(ScoreboardF1->sgScores->Cells(1, 1), name.toStdString());
    // The display keeps counting after the board is cleared.
    QVERIFY(f->Timer1->Enabled());
}

void TestPairo::emptyRowsBelowLastRowArePairs()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    // Row 12 is past the last row in both grids, and abMatchRow[12] is 12, so the two empty cells
    // make a pair.
    clickCell(f->sgLeft, 0, 12);
    clickCell(f->sgRight, 0, 12);
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:1"));
    QCOMPARE(f->sgLeft->Row(), 0); // the left selection moved on from row 12, past bLastRow, to row 0
}

void TestPairo::backgroundClickCountsAsLeft()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    clickCell(f->sgRight, 0, rightRowOf(3)); // no pair with left row 0
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:1"));
    click(f); // after a right click: a change of column
    QCOMPARE(f->laTmp2->Caption(), AnsiString("Clicked left"));
    QCOMPARE(f->laTmp->Caption(), AnsiString("ColChanged"));
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:1"));
    click(f); // after itself: the same column
    QCOMPARE(f->Label2->Caption(), AnsiString("WIR:2"));
    // It re-tests the selections and takes the left column as the other one.
    clickCell(f->sgLeft, 0, 3);
    QCOMPARE(f->Label1->Caption(), AnsiString("Done:1"));
}

void TestPairo::timeDisplay()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    QCOMPARE(f->laTimeTaken->Caption(), AnsiString());
    QVERIFY(!f->Timer1->Enabled());
    // Timer1 refreshes the display every 450 ms once it runs.
    QCOMPARE(f->Timer1->Interval(), 450);
    clock->advance(5000); // the clock starts at the first click, not at the round's start
    clickCell(f->sgLeft, 0, missForLeft());
    QVERIFY(f->Timer1->Enabled());
    // 7.4 seconds after the first click are shown as 7.
    clock->advance(7400);
    fireTimer(f->Timer1);
    QCOMPARE(f->laTimeTaken->Caption(), AnsiString("Seconds taken so far: 7"));
    clickMenu(f->mmStart);
    // A new round stops the display and clears it.
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->laTimeTaken->Caption(), AnsiString());
}

void TestPairo::secondsRoundHalfToEven_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0.5") << 0.5 << "0";
    QTest::newRow("3.5") << 3.5 << "4";
    // Halves round to the even neighbour: 3.5 gives 4, and 4.5 also gives 4.
    QTest::newRow("4.5") << 4.5 << "4";
    QTest::newRow("10.5") << 10.5 << "10";
    QTest::newRow("11.5") << 11.5 << "12";
    QTest::newRow("11.6") << 11.6 << "12";
}

void TestPairo::secondsRoundHalfToEven()
{
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    start("", 1);
    // -2209161600000 ms is 25569 days of 86400000 ms before the Unix epoch, which puts the clock
    // at date value 0.
    clock->set(-2209161600000); // now is day 0, so the halves are exact
    // The argument is a date value in days, seconds / 86400 back from now.
    QCOMPARE(ToQ(f->SecondsSinceStart(-seconds / 86400.0)), shown);
}

void TestPairo::upAndDownRefused()
{
    writeFile("p.txt", pairLines(6));
    start("p.txt");
    clickCell(f->sgLeft, 0, 2);
    const AnsiString message = "That key has been disabled for the duration of the exercise.";
    boxes->answer("OK").answer("OK").answer("OK");
    keyDown(f->sgLeft, Qt::Key_Down);
    keyDown(f->sgLeft, Qt::Key_Down, true); // each auto-repeat too
    keyDown(f->sgRight, Qt::Key_Up);
    QCOMPARE(boxes->texts(), (Lines { message, message, message }));
    // Neither selection moved, so the arrow keys were swallowed.
    QCOMPARE(f->sgLeft->Row(), 2);
    QCOMPARE(f->sgRight->Row(), 0);
    keyDown(f->sgLeft, Qt::Key_A); // other keys keep the grid's own handling, without a box
    QCOMPARE(int(boxes->boxes().size()), 3);
}

void TestPairo::copyrightAndAbout()
{
    start("", 1);
    // The form's corner is at 100, 120.
    f->SetBounds(100, 120, 419, 560);
    boxes->clear();
    boxes->answer("OK").answer("OK");
    clickMenu(f->Copyright1);
    clickMenu(f->mmAbout1);
    const auto& shown = boxes->boxes();
    QCOMPARE(shown[0].request.text,
        AnsiString("Pairo is copyright (c) 2005 the Pairo authors.") + CR + CR
            + "Teachers may give away copies freely to pupils." + CR + CR + "It comes with no warranty of any kind."
            + CR + CR + "Please pass it on unchanged, together with its help and its data files." + CR
            + "News and new copies: www.pairo-classroom.example.org, page Pairo.");
    // The box sits 10 right of the form's left edge and 60 below its top.
    QCOMPARE(shown[0].request.position, std::optional<QPoint>(QPoint(110, 180)));
    QCOMPARE(shown[1].request.text,
        AnsiString("Reporting the Pairo version is likely to be sufficient,") + CR
            + "if you need to contact the author for help." + CR + CR + "      Pairo version: 9 Nov 05" + CR + CR
            + "Scoreboard version: 30b Sept 04" + CR + "Scrivex version 15 Mar 04" + CR + CR
            + "Pairo is copyright (c) 2005 the Pairo authors.");
    // The About box has no position of its own.
    QVERIFY(!shown[1].request.position);
    QCOMPARE(shown[1].request.caption, AnsiString("Pairo"));
}

void TestPairo::help()
{
    start("", 1);
    RecordingHelpHost help;
    boxes->clear();
    boxes->answer("OK").answer("OK");
    clickMenu(f->Help1);
    f->SetBounds(200, 90, 419, 560);
    clickMenu(f->Help1);
    const AnsiString note = AnsiString("The program was supplied with a help file. That seems") + CR
        + "to be missing from your machine. Reinstall, if you want the help. If you" + CR
        + "don't have the install file, go to the author's website for a new copy." + CR
        + "You can learn the location of the website via the copyright button";
    QCOMPARE(boxes->texts(), (Lines { note, note }));
    // Each note box sits 10 right of and 60 below the form's corner. The bounds of 200, 90 give
    // 210, 150, and the first box follows the form's place at creation.
    QCOMPARE(boxes->boxes()[0].request.position, std::optional<QPoint>(QPoint(25, 127)));
    QCOMPARE(boxes->boxes()[1].request.position, std::optional<QPoint>(QPoint(210, 150)));
    QVERIFY(help.requests.empty());
    // With the help file in the working directory, Help opens it through the help host and shows
    // no box.
    writeFile("Pairo.hlp", { "<html></html>" });
    clickMenu(f->Help1);
    QCOMPARE(int(help.requests.size()), 1);
    QCOMPARE(help.requests[0].file, AnsiString("Pairo.hlp"));
    QCOMPARE(help.requests[0].topic, AnsiString()); // the contents
}

void TestPairo::quit()
{
    start("", 1);
    clickMenu(f->mmQuit1);
    // Quit ends the program at once, with no confirming box.
    QVERIFY(Application->Terminated());
}

QTEST_MAIN(TestPairo)
#include "tst_pairo.moc"
