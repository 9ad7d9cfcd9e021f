/*
 * Tests for the coded-file loader and its key tables. They check the shapes of the tables and that
 * the key stream stays in bounds for every key id. They also check what LoadCodedFile leaves
 * behind for each fixture under data/: the memo lines, the error code and the message boxes. Every
 * test starts from a reset application and a form holding a memo seeded with one line. Cleanup
 * puts the built-in long-key table back before the form is deleted. The fixtures' .stats files are
 * checked on their own, so the read cases are known to contain fillers, key wraps and a cut last
 * unit.
 */
#include "Keyrank.h"
#include "Scrambler.h"
#include "Scrivex.h"
#include "testing/Testing.h"

#include <QDir>
#include <QTest>

#include <fstream>
#include <map>

using namespace testing;
using Lines = std::vector<AnsiString>;
// Lets the vector of AnsiString travel through a data column and come back out of QFETCH.
Q_DECLARE_METATYPE(Lines)

namespace {
// Text of the box the loader shows in the one-character key id and empty header cases below.
const AnsiString kKeyIdMessage = "There is a problem in Keyrank, ID:2005oct9";
// Text of the box expected once every long key is 40 characters, the table that shortLongKey
// installs.
const AnsiString kShortKeyMessage = "Key must be more than 40 characters long.";

// What the encoder noted about a fixture: fillers, key wraps, the size of the last unit.
std::map<std::string, int> fixtureStats(const std::string& name)
{
    std::map<std::string, int> stats;
    std::ifstream in("data/" + name + ".stats");
    std::string key;
    int value = 0;
    // Reads name and value pairs until the first failed extraction. A missing file gives an empty
    // map, and the later at() on it throws std::out_of_range, which fails the test.
    while (in >> key >> value)
        stats[key] = value;
    return stats;
}

// Counts this process's open descriptors through /proc/self/fd. Only the difference between two
// calls is compared.
int openFiles()
{
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System).size());
}
} // namespace

class TestKeyrank : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetApplication();
        Application->CreateForm(form);
        memo = new TMemo(form);
        memo->setWordWrap(false);
        // The seeded line shows whether a load cleared the memo: it is gone after every file that
        // opened and still there when the open fails.
        memo->Lines()->Add("before");
    }
    void cleanup()
    {
        // shortLongKey installs a table that lives only inside that test, so the pointer must go
        // back to the built-in table before the next test loads anything.
        keyrank::UseLongKeyTable(nullptr);
        delete form;
    }
    void tablesHaveTheirShapes();
    void keyStreamStaysInsideItsStrings();
    void reads_data();
    void reads();
    void fixturesShowTheirCases();
    void shortLongKey_data();
    void shortLongKey();
    void fileEndsWhereAByteIsDue_data();
    void fileEndsWhereAByteIsDue();
    void fileThatCannotBeOpened();

private:
    TForm* form = nullptr;
    TMemo* memo = nullptr;
};

void TestKeyrank::tablesHaveTheirShapes()
{
    for (const auto& e : keyrank::LongKeyTable) {
        QCOMPARE(Length(e.shortKey), 7);
        const AnsiString longKey = UnScramble(e.shortKey, e.storedLongKey);
        QVERIFY(longKey != UnScrambleFallback());
        // A result of 41 to 48 characters stays above the 40 that shortLongKey shows being refused
        // with KeyrankShortKey.
        QVERIFY(Length(longKey) >= 41 && Length(longKey) <= 48);
    }
    for (const auto& row : keyrank::SegmentTable) {
        for (uint8_t v : row)
            QVERIFY(v >= 3 && v <= 19);
        QVERIFY(!(row[4] == 19 && row[2] == 19));
        QVERIFY(!(row[5] == 19 && row[3] == 19));
    }
    // Codes 27 apart choose one long key, codes 10 apart one segment row.
    QCOMPARE(keyrank::RestoreLongKey(3), keyrank::RestoreLongKey(30));
    // Key id 3 takes the long key it shares with 30 and segment row 3, so KeyStreamFor must equal
    // the build of exactly those two.
    QCOMPARE(keyrank::KeyStreamFor(3), keyrank::BuildKeyStream(keyrank::RestoreLongKey(30), keyrank::SegmentTable[3]));
}

void TestKeyrank::keyStreamStaysInsideItsStrings()
{
    // Every read of the build is bounds-checked (a read outside raises): all 256 key ids pass.
    for (int c = 0; c < 256; ++c) {
        const int longLength = Length(keyrank::RestoreLongKey(static_cast<uint8_t>(c)));
        AnsiString stream;
        try {
            stream = keyrank::KeyStreamFor(static_cast<uint8_t>(c));
        } catch (const Exception&) {
            QFAIL(qPrintable(QString("key id %1 reads outside its strings").arg(c)));
        }
        // The bounds come from the long key's length. For a 48-character key the stream must be
        // 512 to 550 characters, 511 + 48 - 9; for 41 characters, 512 to 543.
        QVERIFY2(Length(stream) >= 512 && Length(stream) <= 511 + longLength - 9, qPrintable(QString::number(c)));
    }
}

void TestKeyrank::reads_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("messages");
    // Several fixtures hold the same four lines coded in different ways, so each must read back
    // exactly these.
    const Lines shortLines { "Short fixture Ab", "second", "third", "x\\y" };
    // Empty lines are kept, a lone "*" is a line, and a tab and a LF stay inside their line. The
    // last line is added even with no line end after it.
    QTest::newRow("well formed, last line without end")
        << "wellformed"
        << Lines { "Well formed fixture Qz", "second header", "third header", "one\\uno", "", "", "a", "b", "c", "d",
               "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "*", "tab\tand\nlf inside", "odd*****codes",
               "last line without end" }
        << 0 << QStringList();
    QTest::newRow("a last line end adds no line") << "short" << shortLines << 0 << QStringList();
    // Padding counts of 0, 26 and 27 all give the same lines, so the count decides nothing in what
    // is read.
    QTest::newRow("padding count 0") << "count0" << shortLines << 0 << QStringList();
    QTest::newRow("padding count 26") << "count26" << shortLines << 0 << QStringList();
    QTest::newRow("padding count 27") << "count27" << shortLines << 0 << QStringList();
    Lines longLines { "Long fixture Lk" };
    for (int i = 1; i <= 40; ++i)
        longLines.push_back("line " + AnsiString(i < 10 ? "0" : "") + IntToStr(i) + " of the long fixture body");
    QTest::newRow("key stream wraps") << "long" << longLines << 0 << QStringList();
    // The lone LF ends the header line but stays in its text.
    QTest::newRow("header ended by a lone LF")
        << "lonelf" << Lines { "Short fixture Ab\n", "second", "third", "x\\y" } << 0 << QStringList();
    QTest::newRow("code 1: CR and the byte after it dropped")
        << "badheader" << Lines { "Badheader Cd", "second", "third", "x\\y" } << 1 << QStringList();
    QTest::newRow("code 2: the line still ends at its CR")
        << "badlineend" << Lines { "Bad line end Ef", "second", "third", "ab", "d", "x\\y" } << 2 << QStringList();
    // When both faults occur, err ends as 2, the later code.
    QTest::newRow("codes 1 and 2 leave 2")
        << "badboth" << Lines { "Badboth Gh", "second", "third", "ab", "d", "x\\y" } << 2 << QStringList();
    // A one-character key id shows the box but the load goes on with code 0.
    QTest::newRow("key id of one character")
        << "onechar" << Lines { "K", "second", "third", "x\\y" } << 0 << QStringList { ToQ(kKeyIdMessage) };
    // An empty header line shows the box and stops the load with code 1, leaving just that empty
    // line.
    QTest::newRow("empty header line ends the load")
        << "noheader" << Lines { "" } << 1 << QStringList { ToQ(kKeyIdMessage) };
}

void TestKeyrank::reads()
{
    QFETCH(QString, fixture);
    QFETCH(Lines, expected);
    QFETCH(int, code);
    QFETCH(QStringList, messages);
    // One scripted OK per expected box. The texts collected afterwards are compared whole, so an
    // extra or missing box fails.
    ScriptedBoxHost boxes;
    for (int i = 0; i < messages.size(); ++i)
        boxes.answer("OK");
    // The start value 99 is no result code, so the comparison proves the loader wrote err.
    uint16_t err = 99;
    LoadCodedFile(memo, "data/" + fixture.toStdString() + ".bin", err);
    QCOMPARE(err, static_cast<uint16_t>(code));
    QCOMPARE(memo->Lines()->lines(), expected);
    QStringList shown;
    for (const AnsiString& t : boxes.texts())
        shown << ToQ(t);
    QCOMPARE(shown, messages);
}

void TestKeyrank::fixturesShowTheirCases()
{
    // The reads above mean something only where the files hold what they stand for.
    const auto well = fixtureStats("wellformed");
    QVERIFY(well.at("lineFillersOnCR") > 0);
    QVERIFY(well.at("lineFillersOnLF") > 0);
    QVERIFY(well.at("positionFillers") > 0);
    QVERIFY(fixtureStats("long").at("keyWraps") >= 1);
    // A last unit of at least two bytes lets the cut in fileEndsWhereAByteIsDue fall inside it.
    QVERIFY(fixtureStats("cutunit").at("lastUnitBytes") >= 2);
}

void TestKeyrank::shortLongKey_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Lines>("expected");
    QTest::newRow("short key") << "short" << Lines { "Short fixture Ab" };
    // The short-key code replaces the earlier code 1, since the load ends at the header.
    QTest::newRow("short key after code 1 leaves 3") << "badheader" << Lines { "Badheader Cd" };
}

void TestKeyrank::shortLongKey()
{
    QFETCH(QString, fixture);
    QFETCH(Lines, expected);
    // A faulty table, since the built-in one never leads here: every long key 40 characters.
    static const AnsiString stored = Scramble("Short!7", "forty characters of a long key, no more.");
    // The text is exactly 40 characters, the length that must be refused.
    QCOMPARE(Length(stored), 40);
    keyrank::LongKeyTableType table;
    // Every entry is the same, so whatever key id a fixture carries leads to the 40-character key.
    table.fill({ "Short!7", stored.c_str() });
    keyrank::UseLongKeyTable(&table);
    ScriptedBoxHost boxes;
    boxes.answer("OK");
    uint16_t err = 0;
    LoadCodedFile(memo, "data/" + fixture.toStdString() + ".bin", err);
    QCOMPARE(err, KeyrankShortKey);
    QCOMPARE(boxes.texts(), std::vector<AnsiString> { kShortKeyMessage });
    QCOMPARE(memo->Lines()->lines(), expected); // the load ends after the header line
}

void TestKeyrank::fileEndsWhereAByteIsDue_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Lines>("expected");
    QTest::newRow("inside a line end") << "cutcr" << Lines { "Cut fixture Ij", "second" };
    QTest::newRow("inside a unit") << "cutunit" << Lines { "Cut unit fixture Uv", "second", "third", "abcd" };
    QTest::newRow("right after the padding") << "headeronly" << Lines { "Header only Mn" };
}

void TestKeyrank::fileEndsWhereAByteIsDue()
{
    QFETCH(QString, fixture);
    QFETCH(Lines, expected);
    const int before = openFiles();
    // After the exception err holds KeyrankOk, so the loader set it before the read that failed.
    uint16_t err = 99;
    bool raised = false;
    try {
        LoadCodedFile(memo, "data/" + fixture.toStdString() + ".bin", err);
    } catch (const EInOutError& e) {
        raised = true;
        // tst_pairo shows this same failure as the box text "Read beyond end of file.".
        QCOMPARE(e.ErrorCode, 100);
    }
    QVERIFY(raised);
    QCOMPARE(err, KeyrankOk);
    QCOMPARE(memo->Lines()->lines(), expected);
    QCOMPARE(openFiles(), before); // the file was closed on the way out
}

void TestKeyrank::fileThatCannotBeOpened()
{
    uint16_t err = 99;
    QVERIFY_THROWS_EXCEPTION(EInOutError, LoadCodedFile(memo, "data/no such file.bin", err));
    QCOMPARE(err, KeyrankOk);
    // A failed open raises before the memo is touched, so the seeded line stays.
    QCOMPARE(memo->Lines()->lines(), Lines { "before" });
}

// Q_OBJECT in a .cpp needs its moc output included here.
QTEST_MAIN(TestKeyrank)
#include "tst_keyrank.moc"
