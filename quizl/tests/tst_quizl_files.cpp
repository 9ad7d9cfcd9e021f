// Question files: choosing, loading, the right-and-wrong rule, coded files and their cipher.
#include "QuizlTestKit.h"

#include "QuizlEncoder.h"

#include <QTimer>

using namespace quizltest;

namespace {
using Lines = std::vector<AnsiString>;

// The message expected when a set passes the first-26-lines rule but still cannot make a problem,
// as in the row with only two wrong lines.
const AnsiString kNoProblem = "The phrases file cannot make a problem: it needs at least one line beginning 'r' and "
                              "at least three lines beginning 'w'. Click Start Round.";

// Filler lines: "x" begins with neither 'r' nor 'w', so it pushes right and wrong lines further
// down the file without counting as either.
Lines repeat(const AnsiString& line, int n)
{
    return Lines(static_cast<size_t>(n), line);
}
// Concatenates the parts in order, so a row can put a line at an exact place: two fillers and then
// "rR1" make the right line the third.
Lines join(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The set lies in data\set.TXT and is the fixed file: the first round loads it.
void writeSet(const Folder& folder, const Lines& lines)
{
    folder.write("data/set.TXT", lines);
    // The clps come from the command line, so no Quizlini.txt is needed; the messages of
    // badCodedFiles show the file is then looked up as data\set.TXT.
    freshRun({ "QFD", "QF:set.TXT" });
}

// The place where the status boxes are expected: 200 pixels right of and 130 below the window's
// top-left corner, read while the window exists.
QPoint statusPlace()
{
    return { Quizlf1->Left() + 200, Quizlf1->Top() + 130 };
}

// The hidden question list as it stands after loading, with any coded lines already deciphered.
Lines memo()
{
    return Quizlf1->meQuestions->Lines()->lines();
}
} // namespace

// Lets Lines serve as a QTest data column.
Q_DECLARE_METATYPE(Lines)

class TestQuizlFiles : public QObject {
    Q_OBJECT
private slots:
    void rightAndWrongRule_data();
    void rightAndWrongRule();
    void codedFileDecipheredInPlace();
    void markerMustLeadTheLine();
    void oneCharacterKeyReadsAsPlain();
    void keyEntries_data();
    void keyEntries();
    void scrambleSpec();
    void badCodedFiles_data();
    void badCodedFiles();
    void missingFixedFile();
    void cancelledAndVanishedFile();
    void roundStartsAndClicksWaitForTheLoad();
    void unservableSets_data();
    void unservableSets();
};

void TestQuizlFiles::rightAndWrongRule_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("ready");
    const Lines three = { "wW2", "wW3", "wW4" };
    QTest::newRow("wrong on line 26, right on line 3")
        << join({ repeat("x", 2), { "rR1" }, repeat("x", 22), { "wW1" }, three }) << true;
    QTest::newRow("only wrong on line 27") << join({ { "rR1" }, repeat("x", 25), { "wW1" }, three }) << false;
    QTest::newRow("R, W, blank and semicolon are other lines")
        << join({ { "RBig", "WBig", " rBlank", "; w", "" }, repeat("x", 21), { "rR1", "wW1" }, three }) << false;
    QTest::newRow("a line of only r") << Lines { "r", "wA", "wB", "wC" } << true;
    QTest::newRow("empty file") << Lines {} << false;
}

// Whatever the verdict, the whole file goes into the memo and the line count includes every line.
// Only the outcome differs: either no box and a drawn problem, or the very-bad box at the status
// place with laDBa left at "-".
void TestQuizlFiles::rightAndWrongRule()
{
    QFETCH(Lines, lines);
    QFETCH(bool, ready);
    Folder folder;
    writeSet(folder, lines);
    testing::ScriptedBoxHost boxes;
    // An OK answer is scripted only when the box is expected; in the ready case the test checks
    // that no box appeared at all.
    if (!ready)
        boxes.answer("OK");
    Window w;
    w.activate();
    QCOMPARE(QuizlProbe::lineCount(Quizlf1), int32_t(lines.size()));
    QCOMPARE(memo(), lines);
    if (ready) {
        QVERIFY(boxes.boxes().empty());
        QVERIFY(w->laDBa->Caption() != "-"); // a problem is shown
    } else {
        QCOMPARE(boxes.texts(), Lines { kVeryBad });
        QCOMPARE(*boxes.boxes()[0].request.position, statusPlace());
        QCOMPARE(w->laDBa->Caption(), AnsiString("-"));
    }
}

// After loading, the marker line stays and the key line is gone. Each coded line is replaced by
// its plain text, and the empty plain lines drop out. The ";Global coded file again" line inside
// the coded part is kept as an ordinary line.
void TestQuizlFiles::codedFileDecipheredInPlace()
{
    const Lines plain
        = { "wCoded a|ea", "", "wCoded b", ";Global coded file again", "", "rCoded right", "wCoded c|x|y" };
    Lines file = QuizlEncodeFile({ "; notes", "rPlain right|p" }, "Key line 42", plain);
    // Only the start of the line is matched against the marker, so " v2" stays in the memo.
    file[2] += " v2"; // what follows the marker on its line is free
    Folder folder;
    writeSet(folder, file);
    testing::ScriptedBoxHost boxes;
    Window w;
    w.activate();
    QVERIFY(boxes.boxes().empty());
    const Lines expected = { "; notes", "rPlain right|p", ";Global coded file v2", "wCoded a|ea", "wCoded b",
        ";Global coded file again", "rCoded right", "wCoded c|x|y" };
    QCOMPARE(memo(), expected);
    QCOMPARE(QuizlProbe::lineCount(Quizlf1), int32_t(expected.size()));
    // The form's key array must equal the encoder's entries for the same key line, so the loader
    // and the encoder agree on the cipher.
    const auto made = QuizlKeyEntries("Key line 42");
    QCOMPARE(QuizlProbe::key(Quizlf1), std::vector<int32_t>(made.begin(), made.end()));
    // The debug IDs count the list without the key line.
    const TLabel* ids[] = { w->laDBa, w->laDBb, w->laDBc, w->laDBd };
    const TLabel* phrases[] = { w->lQ1, w->lQ2, w->lQ3, w->lQ4 };
    // Each debug ID is an index into the list. The matching phrase label shows that line from its
    // second character up to the first '|', or to the end of the line when there is none.
    for (int k = 0; k < 4; ++k) {
        const AnsiString line = expected.at(std::stoul(ids[k]->Caption()));
        // For "wCoded a|ea" the '|' is at index 8, so substr(1, 7) gives "Coded a".
        QCOMPARE(line.substr(1, line.find('|') == AnsiString::npos ? AnsiString::npos : line.find('|') - 1),
            phrases[k]->Caption());
    }
}

// A marker preceded by a space does not count, so the file loads unchanged and "key" stays as an
// ordinary line.
void TestQuizlFiles::markerMustLeadTheLine()
{
    const Lines file = { " ;Global coded file", "key", "rA", "wB", "wC", "wD" };
    Folder folder;
    writeSet(folder, file);
    testing::ScriptedBoxHost boxes;
    Window w;
    w.activate();
    QCOMPARE(memo(), file);
}

// The key line "k" is removed, but every key entry stays 0, so each line after the marker reads as
// itself; the marker line itself is kept.
void TestQuizlFiles::oneCharacterKeyReadsAsPlain()
{
    Folder folder;
    writeSet(folder, { "rX", ";Global coded file", "k", "rSame", "wOne", "wTwo|why", "wThree" });
    testing::ScriptedBoxHost boxes;
    Window w;
    w.activate();
    QCOMPARE(memo(), (Lines { "rX", ";Global coded file", "rSame", "wOne", "wTwo|why", "wThree" }));
    QCOMPARE(QuizlProbe::key(Quizlf1), std::vector<int32_t>(256, 0));
}

// The key lines range from one character up to 255, the longest a coded file accepts;
// badCodedFiles shows 256 being refused.
void TestQuizlFiles::keyEntries_data()
{
    QTest::addColumn<QString>("keyLine");
    QTest::newRow("one character") << "a";
    QTest::newRow("two characters") << "ab";
    QTest::newRow("sample key") << "Quizl sample key 2004";
    QTest::newRow("255 characters") << QString(255, QChar('~'));
}

// Calls FillKeyArray directly on a newly created window, with no question file loaded, and
// compares the result with the encoder's entries.
void TestQuizlFiles::keyEntries()
{
    QFETCH(QString, keyLine);
    Folder folder;
    freshRun();
    testing::ScriptedBoxHost boxes; // the stored spec passes both of its tests: no box
    Window w;
    w->FillKeyArray(keyLine.toStdString());
    const std::vector<int32_t> key = QuizlProbe::key(Quizlf1);
    const auto made = QuizlKeyEntries(keyLine.toStdString());
    QCOMPARE(key, std::vector<int32_t>(made.begin(), made.end()));
    if (keyLine == "ab") {
        // 0 at the even entries and 'a' mod 95 at the odd ones, exchanged among themselves; the last
        // character has no effect.
        QCOMPARE(std::count(key.begin(), key.end(), 2), 128L);
        QCOMPARE(std::count(key.begin(), key.end(), 0), 128L);
        w->FillKeyArray("aZ");
        QCOMPARE(QuizlProbe::key(Quizlf1), key);
    }
}

// The stored spec must unscramble to the encoder's spec: 22 upper-case letters, none the same as
// the letter before it.
void TestQuizlFiles::scrambleSpec()
{
    const AnsiString spec = UnScrambleText(kStoredScrambleSpec);
    QCOMPARE(spec, QuizlScrambleSpec());
    QCOMPARE(spec.size(), size_t(22));
    for (size_t j = 0; j < spec.size(); ++j) {
        QVERIFY(spec[j] >= 'A' && spec[j] <= 'Z');
        QVERIFY(j == 0 || spec[j] != spec[j - 1]);
    }
}

// A missing, empty or 256-character key line drops everything after the marker but keeps the
// marker itself. With a usable key, only the over-long enciphered lines (256 and 300 characters)
// are dropped and the rest decode, here as themselves because the key is a single character.
void TestQuizlFiles::badCodedFiles_data()
{
    QTest::addColumn<Lines>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Lines>("loaded");
    const Lines set = { "rA", "wB", "wC", "wD" };
    const AnsiString marker = ";Global coded file";
    const QString named = "The coded question file (data\\set.TXT) ";
    const QString leftOut = " Its coded lines cannot be read and have been left out.";
    QTest::newRow("marker on the last line")
        << join({ set, { marker } }) << named + "has no key line after its marker line." + leftOut
        << join({ set, { marker } });
    QTest::newRow("empty key line") << join({ set, { marker, "", "qqq", "rrr" } })
                                    << named + "has no key line after its marker line." + leftOut
                                    << join({ set, { marker } });
    QTest::newRow("key line of 256 characters")
        << join({ set, { marker, AnsiString(256, 'k'), "qqq" } })
        << named + "has a key line longer than 255 characters." + leftOut << join({ set, { marker } });
    QTest::newRow("enciphered line of 256 characters")
        << Lines { "rA", marker, "k", AnsiString(256, 'w'), "wB", AnsiString(300, 'x'), "wC", "wD" }
        << named + "has lines longer than 255 characters. They cannot be read and have been left out."
        << Lines { "rA", marker, "wB", "wC", "wD" };
}

// One box is shown, and in every row the plain lines that remain still make a problem.
void TestQuizlFiles::badCodedFiles()
{
    QFETCH(Lines, file);
    QFETCH(QString, message);
    QFETCH(Lines, loaded);
    Folder folder;
    writeSet(folder, file);
    testing::ScriptedBoxHost boxes;
    boxes.answer("OK");
    Window w;
    w.activate();
    QCOMPARE(toQ(boxes.texts()), QStringList { message });
    QCOMPARE(memo(), loaded);
    QCOMPARE(QuizlProbe::lineCount(Quizlf1), int32_t(loaded.size()));
    QVERIFY(w->laDBa->Caption() != "-"); // the plain lines still serve
}

// QFD without QF fixes the default QuizlQ1d.TXT in data\. It is missing, so three boxes appear and
// the application is terminated.
void TestQuizlFiles::missingFixedFile()
{
    Folder folder;
    freshRun({ "QFD" });
    testing::ScriptedBoxHost boxes;
    boxes.answer("OK");
    Window w;
    w.activate();
    QVERIFY(Application->Terminated());
    QCOMPARE(boxes.texts(),
        (Lines { "The question file you wanted (data\\QuizlQ1d.TXT) does not exist. You need to "
                 "change the clps in the command line or in Quizlini.txt. Program will terminate.",
            kNotFound,
            "See help file for details of creating one. A sample question set, QuizlQ1d.TXT, "
            "comes with the program in its data folder." }));
    // The first box has no position, and the box host records the second and third as unseen.
    QVERIFY(!boxes.boxes()[0].request.position);
    QVERIFY(boxes.boxes()[1].unseen && boxes.boxes()[2].unseen);
}

// With no clps, the first round opens the dialog; the checks below fix its caption, default file,
// folder and options. Cancelling gives one box at the status place and leaves the question file
// empty.
void TestQuizlFiles::cancelledAndVanishedFile()
{
    Folder folder;
    freshRun();
    testing::ScriptedBoxHost boxes;
    boxes.answer("Cancel").answer("OK");
    Window w;
    const Lines before = memo();
    w.activate();
    const BoxRequest& dialog = boxes.boxes()[0].request;
    QCOMPARE(dialog.kind, BoxKind::Open);
    QCOMPARE(dialog.caption, AnsiString("Select a question set"));
    QCOMPARE(dialog.value, AnsiString("QuizlQ1d.TXT"));
    QCOMPARE(dialog.initialDir, AnsiString("data\\"));
    QCOMPARE(dialog.options, uint32_t(ofHideReadOnly | ofFileMustExist));
    QCOMPARE(boxes.boxes()[1].request.text,
        AnsiString("You have to select a file of phrases. You appear to have cancelled the selection process. "
                   "Click Start Round."));
    QCOMPARE(*boxes.boxes()[1].request.position, statusPlace());
    QCOMPARE(QuizlProbe::questionFile(Quizlf1), AnsiString());
    // A file that has gone by the time it is loaded: two boxes at the same place, the list unchanged.
    boxes.clear();
    boxes.choose("gone.TXT").answer("OK").answer("OK");
    testing::clickMenu(w->Startround1);
    QCOMPARE(boxes.texts().at(1), kNotFound);
    QVERIFY(boxes.texts().at(2).starts_with("See help file for details of creating one. "));
    QCOMPARE(*boxes.boxes()[1].request.position, statusPlace());
    QCOMPARE(*boxes.boxes()[2].request.position, statusPlace());
    QCOMPARE(QuizlProbe::questionFile(Quizlf1), AnsiString("gone.TXT"));
    QCOMPARE(memo(), before);
}

// Loading a coded file lets pending events run between lines. A round start and an answer click
// made during the load are both refused: no second dialog opens and no click is counted.
void TestQuizlFiles::roundStartsAndClicksWaitForTheLoad()
{
    Folder folder;
    folder.write("data/set.TXT", QuizlEncodeFile({}, "key", { "rA", "wB", "wC", "wD" }));
    freshRun();
    testing::ScriptedBoxHost boxes;
    boxes.choose("data/set.TXT"); // one dialog only: the round start made meanwhile is refused
    Window w;
    w->Show();
    bool ranDuringLoad = false;
    // A zero-delay timer runs only when the event loop gets control, which here happens inside the
    // load.
    QTimer::singleShot(0, Quizlf1->widget(), [&] {
        ranDuringLoad = true;
        testing::clickMenu(w->Startround1);
        testing::click(w->Button1);
    });
    Application->formActivated(Quizlf1);
    QVERIFY(ranDuringLoad);
    QCOMPARE(memo(), (Lines { ";Global coded file", "rA", "wB", "wC", "wD" }));
    QCOMPARE(iClicksUsed, 0);
    QCOMPARE(w->laClUsed->Caption(), AnsiString("0"));
    QCOMPARE(boxes.boxes().size(), size_t(1));
}

// "Two wrong lines" passes the first-26-lines rule but has too few wrong lines. The second row has
// 4 + 253 = 257 lines, one more than the 256 the program can use.
void TestQuizlFiles::unservableSets_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("two wrong lines") << Lines { "rA", "wB", "x", "wC" } << QString::fromStdString(kNoProblem);
    QTest::newRow("257 lines") << join({ { "rA", "wB", "wC", "wD" }, repeat("x", 253) })
                               << "The phrases file has more than 256 lines, and only 256 can be used. Split it into "
                                  "smaller sets of phrases. Click Start Round.";
}

void TestQuizlFiles::unservableSets()
{
    QFETCH(Lines, lines);
    QFETCH(QString, message);
    Folder folder;
    writeSet(folder, lines);
    testing::ScriptedBoxHost boxes;
    boxes.answer("OK");
    Window w;
    w.activate();
    QCOMPARE(toQ(boxes.texts()), QStringList { message });
    QCOMPARE(*boxes.boxes()[0].request.position, statusPlace());
    QCOMPARE(w->laDBa->Caption(), AnsiString("-")); // no problem drawn
}

QTEST_MAIN(TestQuizlFiles)
#include "tst_quizl_files.moc"
