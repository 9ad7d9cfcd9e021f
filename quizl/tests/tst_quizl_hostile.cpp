// Hostile files: question files picked in the open dialog and settings files that no author would
// write. Each row says what the user sees: the boxes, the problem shown (or none), and whether
// the program goes on or asks to end.
#include "QuizlTestKit.h"

#include <QFile>
#include <unistd.h>

#include <algorithm>

using namespace quizltest;

namespace {
using Lines = std::vector<AnsiString>;

// The second of the two boxes shown when a question file is not found.
const QString kSample = "See help file for details of creating one. A sample question set, QuizlQ1d.TXT, comes with "
                        "the program in its data folder.";
const QString kTooManyQuestionLines = "The phrases file has more than 256 lines, and only 256 can be used. Split it "
                                      "into smaller sets of phrases. Click Start Round.";

// How the file under test is made in the test's folder.
enum Make { Plain, Folder_, Unreadable, Missing };

// A literal with its 0 bytes.
template <size_t N> QByteArray bytes(const char (&s)[N])
{
    // N - 1 drops the literal's terminating 0 but keeps the 0 bytes inside it, which a plain
    // char-pointer constructor would stop at.
    return QByteArray(s, N - 1);
}

// 4 KiB of bytes in a fixed cycle; every line break is followed by neither 'r' nor 'w'.
QByteArray garbage()
{
    QByteArray g(4096, '\0');
    for (int i = 0; i < g.size(); ++i)
        g[i] = static_cast<char>((i * 151 + 7) & 0xFF);
    return g;
}

// Folder_ makes a directory with the name and Missing makes nothing. Unreadable writes the content
// first and then clears every permission, so opening it fails for a user other than root.
void make(const QString& name, Make how, const QByteArray& content)
{
    if (how == Folder_) {
        QVERIFY(QDir().mkdir(name));
        return;
    }
    if (how == Missing)
        return;
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (how == Unreadable)
        QVERIFY(f.setPermissions(QFileDevice::Permissions()));
}

// Open dialogs are skipped, so each row lists only the message boxes.
QStringList boxTexts(const testing::ScriptedBoxHost& boxes)
{
    QStringList out;
    for (const auto& b : boxes.boxes())
        if (b.request.kind != BoxKind::Open)
            out << QString::fromStdString(b.request.text);
    return out;
}

// Passes the size, so 0 bytes inside a caption are kept.
QByteArray qb(const AnsiString& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
QString q(const AnsiString& s)
{
    return QString::fromStdString(s);
}
} // namespace

class TestQuizlHostile : public QObject {
    Q_OBJECT
private slots:
    void questionFiles_data();
    void questionFiles();
    void settingsFiles_data();
    void settingsFiles();
};

void TestQuizlHostile::questionFiles_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<QList<QByteArray>>("phrases"); // the four options, in any order; none: no problem

    const QList<QByteArray> none;
    const QList<QByteArray> abcd = { "A", "B", "C", "D" };
    // The empty, one-byte, garbage and line-breaks-only rows all fail the right-and-wrong rule and
    // go on without a problem.
    QTest::newRow("empty file: the very-bad box, no problem, goes on")
        << int(Plain) << QByteArray() << QStringList { q(kVeryBad) } << none;
    QTest::newRow("one byte: the very-bad box, no problem, goes on")
        << int(Plain) << QByteArray("r") << QStringList { q(kVeryBad) } << none;
    QTest::newRow("binary garbage: the very-bad box, no problem, goes on")
        << int(Plain) << garbage() << QStringList { q(kVeryBad) } << none;
    QTest::newRow("only line breaks: the very-bad box, no problem, goes on")
        << int(Plain) << QByteArray(2000, '\n') << QStringList { q(kVeryBad) } << none;
    // Marker, a one-character key (every entry 0, so each line deciphers as itself), then 10 MB.
    QByteArray big = "rA\r\nwB\r\nwC\r\nwD\r\n;Global coded file\r\nk\r\n";
    const QByteArray filler = QByteArray(255, 'x') + "\r\n"; // the longest line the cipher holds
    // About 40,800 lines of 257 bytes (255 characters plus the line break), far beyond 256, so the
    // too-many-lines box follows the deciphering.
    while (big.size() < 10 * 1024 * 1024)
        big += filler;
    QTest::newRow("10 MB coded file: deciphered, then the too-many-lines box, no problem, goes on")
        << int(Plain) << big << QStringList { kTooManyQuestionLines } << none;
    const QByteArray longPhrase(100000, 'y');
    // The 255-character limit applies only to coded lines, so a plain 100,000-character phrase is
    // shown whole.
    QTest::newRow("a line of 100,000 characters: shown as a phrase, no box")
        << int(Plain) << "rA\r\nwB\r\nwC\r\nw" + longPhrase + "|why\r\n"
        << QStringList {} << QList<QByteArray> { "A", "B", "C", longPhrase };
    QTest::newRow("CR-only endings: four lines, a problem, no box")
        << int(Plain) << QByteArray("rA\rwB\rwC\rwD\r") << QStringList {} << abcd;
    QTest::newRow("LF-only endings: four lines, a problem, no box")
        << int(Plain) << QByteArray("rA\nwB\nwC\nwD\n") << QStringList {} << abcd;
    // The phrases keep their 0 and 255 bytes and end at '|'. The last line begins with neither 'r'
    // nor 'w', so it takes no part.
    QTest::newRow("bytes 0 and 255 everywhere: kept in the phrases, no box")
        << int(Plain)
        << bytes("r\0A\xff|\xff\0\r\nw\xff"
                 "B\0\r\nw\0\0\r\nw\xff\xff\0\r\n\xff\0\r\n")
        << QStringList {}
        << QList<QByteArray> { bytes("\0A\xff"),
               bytes("\xff"
                     "B\0"),
               bytes("\0\0"), bytes("\xff\xff\0") };
    // A folder with the file's name is treated as a missing file.
    QTest::newRow("a folder: the two not-found boxes, no problem, goes on")
        << int(Folder_) << QByteArray() << QStringList { q(kNotFound), kSample } << none;
    // Here only the platform's open error appears, not the not-found pair.
    QTest::newRow("no read permission: the platform's error box, no problem, goes on")
        << int(Unreadable) << QByteArray("rA\r\nwB\r\nwC\r\nwD\r\n")
        << QStringList { "Cannot open file \"set.TXT\". Access is denied." } << none;
    QTest::newRow("a missing file: the two not-found boxes, no problem, goes on")
        << int(Missing) << QByteArray() << QStringList { q(kNotFound), kSample } << none;
}

// One OK is scripted for each expected box. A chosen question file never ends the program. The
// options are drawn in no fixed order, so both lists are sorted before they are compared.
void TestQuizlHostile::questionFiles()
{
    QFETCH(int, how);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, shownBoxes);
    QFETCH(QList<QByteArray>, phrases);
    // Clearing the permissions does not stop root from reading, so this row cannot fail the way it
    // should.
    if (how == Unreadable && geteuid() == 0)
        QSKIP("root reads every file");
    Folder folder;
    make("set.TXT", Make(how), content);
    freshRun();
    testing::ScriptedBoxHost boxes;
    boxes.choose("set.TXT");
    for (int i = 0; i < shownBoxes.size(); ++i)
        boxes.answer("OK");
    Window w;
    w.activate();
    QCOMPARE(boxTexts(boxes), shownBoxes);
    QVERIFY(!Application->Terminated());
    if (phrases.isEmpty()) {
        QCOMPARE(w->laDBa->Caption(), AnsiString("-"));
        return;
    }
    QList<QByteArray> shown;
    for (const TLabel* l : { w->lQ1, w->lQ2, w->lQ3, w->lQ4 })
        shown << qb(l->Caption());
    std::sort(shown.begin(), shown.end());
    std::sort(phrases.begin(), phrases.end());
    QCOMPARE(shown, phrases);
}

// Only FormCreate runs here, so these rows cover start-up alone.
void TestQuizlHostile::settingsFiles_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<QByteArray>("version"); // what the About box's version line ends with
    QTest::addColumn<QByteArray>("fileName"); // the question file that start-up leaves
    QTest::addColumn<bool>("ends");

    const QByteArray noIni = "(no Quizlini.txt read)";
    const QByteArray v = "Quizlini.txt file version: ";
    const QByteArray dflt = "QuizlQ1d.TXT";
    // Line one is the version "07" and lines two to six are filler, so the clp line that each row
    // adds is the seventh.
    const QByteArray six = "07\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    QTest::newRow("empty file: an empty version, no box, goes on")
        << int(Plain) << QByteArray() << QStringList {} << v << dflt << false;
    QTest::newRow("one byte: that byte as the version, no box, goes on")
        << int(Plain) << QByteArray("7") << QStringList {} << v + "7" << dflt << false;
    // The expected version is the garbage's first two bytes; the many lines that follow bring the
    // too-many-lines box and ask the program to end.
    QTest::newRow("binary garbage: the too-many-lines box, asks to end")
        << int(Plain) << garbage() << QStringList { q(kTooManyLines) } << v + garbage().left(2) << dflt << true;
    QTest::newRow("only line breaks: an empty version, no box, goes on")
        << int(Plain) << QByteArray(2000, '\n') << QStringList {} << v << dflt << false;
    // Blanks before and after the clp, 10 MB of them, are skipped and QF:big.TXT still applies.
    QTest::newRow("10 MB of blanks on the clp line: its clp applies, no box, goes on")
        << int(Plain) << six + "clp:" + QByteArray(10 * 1024 * 1024, ' ') + "QF:big.TXT" + QByteArray(1000, ' ')
        << QStringList {} << v + "07" << QByteArray("big.TXT") << false;
    // The clp is cut to 35 characters: "QF:" plus 32 'z', so the file name is 32 'z'.
    QTest::newRow("a line of 100,000 characters: the too-long box, cut to 35, goes on")
        << int(Plain) << six + "clp: QF:" + QByteArray(100000, 'z') + "\r\n"
        << QStringList { q(kTooLong) } << v + "07" << QByteArray(32, 'z') << false;
    QTest::newRow("CR-only endings: the 7th line is the clp line, no box, goes on")
        << int(Plain) << QByteArray("07\r2\r3\r4\r5\r6\rclp: QF:cr.TXT\r") << QStringList {} << v + "07"
        << QByteArray("cr.TXT") << false;
    QTest::newRow("LF-only endings: the 7th line is the clp line, no box, goes on")
        << int(Plain) << QByteArray("07\n2\n3\n4\n5\n6\nclp: QF:lf.TXT\n") << QStringList {} << v + "07"
        << QByteArray("lf.TXT") << false;
    // The 0 and 255 bytes survive in both the version line and the file name taken from the clp.
    QTest::newRow("bytes 0 and 255 everywhere: kept in the version and the clp, no box, goes on")
        << int(Plain) << bytes("\xff\0\r\n\0\r\n\xff\r\n4\r\n5\r\n6\r\nclp: QF:\0\xff\r\n") << QStringList {}
        << v + bytes("\xff\0") << bytes("\0\xff") << false;
    QTest::newRow("a folder: read as no settings file, no box, goes on")
        << int(Folder_) << QByteArray() << QStringList {} << noIni << dflt << false;
    // The open error is shown, and start-up then carries on as if there were no settings file.
    QTest::newRow("no read permission: the platform's error box, start-up goes on")
        << int(Unreadable) << six + "clp: QF:x.TXT\r\n"
        << QStringList { "Cannot open file \"Quizlini.txt\". Access is denied." } << noIni << dflt << false;
    QTest::newRow("a missing file: no box, goes on")
        << int(Missing) << QByteArray() << QStringList {} << noIni << dflt << false;
}

void TestQuizlHostile::settingsFiles()
{
    QFETCH(int, how);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, shownBoxes);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, fileName);
    QFETCH(bool, ends);
    if (how == Unreadable && geteuid() == 0)
        QSKIP("root reads every file");
    Folder folder;
    make("Quizlini.txt", Make(how), content);
    freshRun();
    testing::ScriptedBoxHost boxes;
    for (int i = 0; i < shownBoxes.size(); ++i)
        boxes.answer("OK");
    Window w;
    QCOMPARE(boxTexts(boxes), shownBoxes);
    // The About memo's third line carries the version.
    QVERIFY(qb(w->meAbout->Lines()->Strings(2)).endsWith(version));
    QCOMPARE(qb(sQuestionFileName), fileName);
    QCOMPARE(Application->Terminated(), ends);
    // Start-up ran to its end either way.
    QCOMPARE(testing::shownText(Quizlf1), QString("Quizl"));
    QVERIFY(!w->meAbout->Visible());
}

QTEST_MAIN(TestQuizlHostile)
#include "tst_quizl_hostile.moc"
