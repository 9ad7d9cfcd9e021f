// Rounds: drawing problems, judging clicks, the score panel, and the window's shell.
#include "QuizlTestKit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

using namespace quizltest;

namespace {
using Lines = std::vector<AnsiString>;
const Lines kSet = { "; heading", "rRight one|because", "wWrong a|why a", "wWrong b|", "wWrong c|two|bars", "wWrong d",
    "", "r", "rRight two" };
// The explanation shown when a line has no bar or nothing after it, as explanationsAndNoMarks
// checks for indices 3, 5 and 7.
const AnsiString kDefault = "<no explanation provided by question set author>";

// A window whose first round has loaded the fixed set.
struct Play {
    // Members are built in declaration order. So folder exists, freshRun has run with the QFD and
    // QF:set.TXT arguments, and the box host is in place before this body writes the set file and
    // creates and activates the window, whose activation draws the first problem.
    explicit Play(const Lines& set = kSet)
    {
        folder.write("data/set.TXT", set);
        window = std::make_unique<Window>();
        window->activate();
    }
    // Forwards to the global form pointer Quizlf1, not to anything the Play holds, so r-> and
    // Quizlf1-> reach the same form.
    TQuizlf1* operator->() const { return Quizlf1; }
    TButton* button(int k) const
    {
        // These four accessors map option index 0 to 3 onto A to D; std::array::at throws
        // std::out_of_range for any other index.
        return std::array { Quizlf1->Button1, Quizlf1->Button2, Quizlf1->Button3, Quizlf1->Button4 }.at(size_t(k));
    }
    TLabel* phrase(int k) const
    {
        return std::array { Quizlf1->lQ1, Quizlf1->lQ2, Quizlf1->lQ3, Quizlf1->lQ4 }.at(size_t(k));
    }
    TLabel* help(int k) const
    {
        return std::array { Quizlf1->laHelp1, Quizlf1->laHelp2, Quizlf1->laHelp3, Quizlf1->laHelp4 }.at(size_t(k));
    }
    TLabel* id(int k) const
    {
        // The debug ID labels: their captions are the shown lines' indices in the set, counted
        // from 0, as the tests index kSet with them.
        return std::array { Quizlf1->laDBa, Quizlf1->laDBb, Quizlf1->laDBc, Quizlf1->laDBd }.at(size_t(k));
    }
    // Index of the first right option in the global acOptKind, or 4 when none is right, which the
    // accessors above then reject by throwing.
    int right() const { return int(std::find(acOptKind, acOptKind + 4, 'r') - acOptKind); }
    int wrong() const { return int(std::find(acOptKind, acOptKind + 4, 'w') - acOptKind); }
    Folder folder;
    // The comma expression runs freshRun for its effect and stores true, which lets the call sit
    // in member order between folder and boxes.
    bool fresh = (freshRun({ "QFD", "QF:set.TXT" }), true); // before the box host: a fresh run resets it
    testing::ScriptedBoxHost boxes;
    std::unique_ptr<Window> window;
};

// A screen point 200 pixels right of and 130 below the form's top left corner, where debugOnOffOn
// expects its second note box.
QPoint statusPlace()
{
    return { Quizlf1->Left() + 200, Quizlf1->Top() + 130 };
}
} // namespace

class TestQuizlRounds : public QObject {
    Q_OBJECT
private slots:
    void everyProblemOneRightThreeWrong();
    void drawsForKnownSeeds_data();
    void drawsForKnownSeeds();
    void explanationsAndNoMarks();
    void rightClickOnAnyOption_data();
    void rightClickOnAnyOption();
    void percentCorrectClicks_data();
    void percentCorrectClicks();
    void wrongShareAboveAHundred();
    void clicksBeforeAnyProblem();
    void fixedFileServesTheNextRound();
    void cancelledRoundKeepsTheProblem();
    void aboutText();
    void aboutTextClearsItsButton();
    void debugOnOffOn();
    void helpAndQuit();
};

// Over 40 problems, each option's debug ID must point at a set line of the kind acOptKind gives
// that option, the four IDs must differ, exactly one option is right and every explanation is
// hidden. Clicking the right option then draws the next problem.
void TestQuizlRounds::everyProblemOneRightThreeWrong()
{
    Play r;
    QCOMPARE(r->lRightWrong->Caption(), AnsiString("Hi!"));
    QCOMPARE(r->laPerRt->Caption(), AnsiString("- - -"));
    for (int problem = 0; problem < 40; ++problem) {
        std::set<AnsiString> ids;
        for (int k = 0; k < 4; ++k) {
            // std::stoul throws if the caption isn't a number, and at() throws for an index past
            // 8.
            const AnsiString line = kSet.at(std::stoul(r.id(k)->Caption()));
            QCOMPARE(line[0], acOptKind[k]); // the debug ID names the line shown
            ids.insert(r.id(k)->Caption());
            QVERIFY(!r.help(k)->Visible());
        }
        QCOMPARE(std::count(acOptKind, acOptKind + 4, 'r'), 1L);
        QCOMPARE(ids.size(), size_t(4)); // three different wrong lines
        testing::click(r.button(r.right()));
    }
    // Only the 40 right clicks finished problems, so the counter equals the loop count.
    QCOMPARE(iProblemsDone, 40);
}

// Each row fixes a seed, the IDs expected in slots A to D, and how many Random calls
// ChooseAndDisplay makes for that seed and set.
void TestQuizlRounds::drawsForKnownSeeds_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QStringList>("ids"); // the lines shown as A, B, C and D
    QTest::addColumn<int>("draws"); // a start for each of the four walks, two per exchange, two more per equal pair
    // The walks find lines 1, 0 (past the end), 2 and 3; the exchanges mix them.
    const QStringList four = { "wW1", "rR", "wW2", "wW3" };
    // With one right and three wrong lines, every draw shows all four lines and only their order
    // depends on the seed.
    QTest::newRow("4 lines, seed 1") << four << 1u << QStringList { "0", "3", "2", "1" } << 24;
    QTest::newRow("4 lines, seed 77") << four << 77u << QStringList { "2", "1", "0", "3" } << 30;
    QTest::newRow("4 lines, seed 4000000000") << four << 4000000000u << QStringList { "0", "2", "1", "3" } << 38;
    // Walks pass over the heading, the empty line and the right lines, and over wrong lines already taken.
    const QStringList nine = toQ(kSet);
    // The nine-line rows never show index 0 or 6, the heading and the empty line.
    QTest::newRow("9 lines, seed 1") << nine << 1u << QStringList { "2", "4", "3", "1" } << 24;
    QTest::newRow("9 lines, seed 2024") << nine << 2024u << QStringList { "3", "7", "4", "2" } << 28;
    QTest::newRow("9 lines, seed 3141592653") << nine << 3141592653u << QStringList { "2", "4", "3", "7" } << 28;
}

// Counts ChooseAndDisplay's draws without hooking Random. The seed reached by calling Random(4)
// draws times from the row's seed must equal the seed left after one ChooseAndDisplay from that
// same seed.
void TestQuizlRounds::drawsForKnownSeeds()
{
    QFETCH(QStringList, set);
    QFETCH(uint, seed);
    QFETCH(QStringList, ids);
    QFETCH(int, draws);
    Lines lines;
    for (const QString& line : set)
        lines.push_back(line.toStdString());
    // Play has already drawn a first problem, which is why the seed is set again just before the
    // measured call.
    Play r(lines);
    // Every draw moves the seed one step, whatever its range.
    RandSeed = seed;
    for (int d = 0; d < draws; ++d)
        Random(4);
    const uint32_t after = RandSeed;
    RandSeed = seed;
    r->ChooseAndDisplay();
    QCOMPARE(RandSeed, after);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(QString::fromStdString(r.id(k)->Caption()), ids.at(k));
}

// For 30 problems, each phrase label must hold the line's text between its kind letter and first
// bar. Each explanation label must hold the rest after that bar, or kDefault when the rest is
// empty.
void TestQuizlRounds::explanationsAndNoMarks()
{
    Play r;
    std::set<AnsiString> seen;
    for (int problem = 0; problem < 30; ++problem) {
        for (int k = 0; k < 4; ++k) {
            const AnsiString line = kSet.at(std::stoul(r.id(k)->Caption()));
            const size_t bar = line.find('|');
            // For "rRight one|because" the bar is at 10, so substr(1, 9) gives "Right one" and the
            // explanation is "because". For "wWrong c|two|bars" only the first bar splits, leaving
            // "two|bars". For "r" the phrase is empty.
            const AnsiString phrase = line.substr(1, bar == AnsiString::npos ? AnsiString::npos : bar - 1);
            const AnsiString why = bar == AnsiString::npos ? AnsiString() : line.substr(bar + 1);
            QCOMPARE(r.phrase(k)->Caption(), phrase);
            QCOMPARE(r.help(k)->Caption(), why.empty() ? kDefault : why);
            seen.insert(line);
        }
        testing::click(r.button(r.right()));
    }
    // The draws of these 30 problems must have reached the three edge lines, or this check fails
    // before the marks part runs.
    QVERIFY(seen.count("wWrong c|two|bars") && seen.count("r") && seen.count("wWrong b|"));
    // The same wrong option twice: two marks, two clicks, its explanation shown.
    const int k = r.wrong();
    const AnsiString phrase = r.phrase(k)->Caption();
    // Zeroed so that the count covers only the two clicks that follow.
    iClicksUsed = 0;
    testing::click(r.button(k));
    testing::click(r.phrase(k));
    // Each wrong click, on the button or on the phrase label, appends one " NO" to the phrase. The
    // problem stays, so the second click marks it again.
    QCOMPARE(r.phrase(k)->Caption(), phrase + " NO NO");
    QVERIFY(testing::isShown(r.help(k)));
    QCOMPARE(iClicksUsed, 2);
    QCOMPARE(r->lRightWrong->Caption(), AnsiString("No!"));
    // A wrong answer leaves the result label on button face colour, unlike the lime that a right
    // one gives.
    QCOMPARE(r->lRightWrong->Color(), clBtnFace);
    // The right click draws a new problem, which drops every mark and hides every explanation.
    testing::click(r.button(r.right()));
    for (int j = 0; j < 4; ++j) {
        QVERIFY(!r.phrase(j)->Caption().ends_with(" NO"));
        QVERIFY(!r.help(j)->Visible());
    }
}

// Eight rows: each of options A to D, clicked once on its button and once on its phrase label.
void TestQuizlRounds::rightClickOnAnyOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("onPhrase");
    for (int k = 0; k < 4; ++k) {
        QTest::addRow("button %c", 'A' + k) << k << false;
        QTest::addRow("phrase %c", 'A' + k) << k << true;
    }
}

void TestQuizlRounds::rightClickOnAnyOption()
{
    QFETCH(int, option);
    QFETCH(bool, onPhrase);
    Play r;
    // Draws again, up to 500 times, until the right option sits in the wanted slot; the QCOMPARE
    // below fails if it never did.
    for (int tries = 0; tries < 500 && acOptKind[option] != 'r'; ++tries)
        r->ChooseAndDisplay();
    QCOMPARE(acOptKind[option], 'r');
    // The cast gives the conditional operator one pointer type for its TLabel and TButton
    // branches.
    testing::click(onPhrase ? static_cast<TControl*>(r.phrase(option)) : r.button(option));
    QCOMPARE(r->laPDone->Caption(), AnsiString("1"));
    QCOMPARE(r->laClUsed->Caption(), AnsiString("1"));
    QCOMPARE(r->lRightWrong->Caption(), AnsiString("Yes!"));
    QCOMPARE(r->lRightWrong->Color(), clLime);
    QCOMPARE(r->lRtWrgBkGnd->Color(), clLime);
}

// The shown percent is 100 minus the wrong share, (clicks − problems) / clicks × 100, rounded half
// to even. With 4 in 7 the share is 42.86, which rounds to 43 and shows 57. With 5 in 8 it is
// 37.5, which rounds to 38 and shows 62. With 7 in 8 it is 12.5, which rounds to 12 and shows 88.
// With three problems done the panel still shows dashes.
void TestQuizlRounds::percentCorrectClicks_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three solved") << 3 << 3 << "- - -";
    QTest::newRow("4 in 4") << 4 << 4 << "100";
    QTest::newRow("4 in 5") << 4 << 5 << "80";
    QTest::newRow("4 in 7") << 4 << 7 << "57";
    QTest::newRow("5 in 8: 37.5 to 38") << 5 << 8 << "62";
    QTest::newRow("7 in 8: 12.5 to 12") << 7 << 8 << "88";
}

void TestQuizlRounds::percentCorrectClicks()
{
    QFETCH(int, problems);
    QFETCH(int, clicks);
    QFETCH(QString, shown);
    Play r;
    // Wrong clicks come first, all on the problem Play drew, since a wrong click counts but
    // finishes nothing; each right click then finishes one problem.
    for (int i = 0; i < clicks - problems; ++i)
        testing::click(r.button(r.wrong()));
    for (int i = 0; i < problems; ++i)
        testing::click(r.button(r.right()));
    QCOMPARE(r->laPDone->Caption(), IntToStr(problems));
    QCOMPARE(r->laClUsed->Caption(), IntToStr(clicks));
    QCOMPARE(QString::fromStdString(r->laPerRt->Caption()), shown);
    // Starting a new round zeroes both counters and puts the dashes back.
    testing::clickMenu(r->Startround1);
    QCOMPARE(r->laPDone->Caption(), AnsiString("0"));
    QCOMPARE(r->laClUsed->Caption(), AnsiString("0"));
    QCOMPARE(r->laPerRt->Caption(), AnsiString("- - -"));
}

// Sets the counters by hand and calls UpAndDispScore directly. With 4 problems and −1 clicks the
// wrong share is (−1 − 4) / −1 × 100 = 500, which brings up the unpositioned error box and leaves
// 100 − 500 = −400 on the panel.
void TestQuizlRounds::wrongShareAboveAHundred()
{
    Play r;
    // One OK answers the single error box.
    r.boxes.answer("OK");
    iProblemsDone = 4;
    iClicksUsed = -1; // only a counter that has wrapped gives a share above 100
    r->UpAndDispScore();
    QCOMPARE(r.boxes.lastText(), AnsiString("Please contact author. Tell him Err 00620"));
    QVERIFY(!r.boxes.boxes().back().request.position);
    QCOMPARE(r->laPerRt->Caption(), AnsiString("-400"));
}

// With no set file and no arguments, activation leaves the placeholder options. A click on B still
// marks that option wrong, counts one click and solves nothing.
void TestQuizlRounds::clicksBeforeAnyProblem()
{
    Folder folder;
    freshRun();
    testing::ScriptedBoxHost boxes;
    // Cancel closes the Open dialog that activation brings up, and OK closes the message about the
    // cancelled selection that follows.
    boxes.answer("Cancel").answer("OK");
    Window w;
    w.activate();
    testing::click(w->Button2);
    QCOMPARE(w->lRightWrong->Caption(), AnsiString("No!"));
    QCOMPARE(w->lQ2->Caption(), AnsiString("<Option 2> NO"));
    QVERIFY(testing::isShown(w->laHelp2));
    QCOMPARE(w->laClUsed->Caption(), AnsiString("1"));
    QCOMPARE(w->laPDone->Caption(), AnsiString("0"));
}

// With the arguments Play passes, a new round takes the lines already held in meQuestions. The
// file is rewritten after the first load, yet the held lines still equal kSet and no box or dialog
// appears.
void TestQuizlRounds::fixedFileServesTheNextRound()
{
    Play r;
    testing::click(r.button(r.right()));
    r.folder.write("data/set.TXT", { "rOther", "wX", "wY", "wZ" }); // not read again
    testing::clickMenu(r->Startround1); // no dialog, no box
    QCOMPARE(r->laPDone->Caption(), AnsiString("0"));
    QCOMPARE(r->lRightWrong->Caption(), AnsiString("Hi!"));
    QCOMPARE(r->meQuestions->Lines()->lines(), kSet);
    QVERIFY(r.boxes.boxes().empty());
}

// Without arguments, activation asks for a file through the Open dialog. A later round start that
// is cancelled shows its message and zeroes the click count, but it keeps the current problem, so
// that problem's right option still finishes it.
void TestQuizlRounds::cancelledRoundKeepsTheProblem()
{
    Folder folder;
    folder.write("data/set.TXT", kSet);
    freshRun();
    testing::ScriptedBoxHost boxes;
    // Answers the Open dialog with this path.
    boxes.choose("data/set.TXT");
    Window w;
    w.activate();
    TLabel* phrases[] = { w->lQ1, w->lQ2, w->lQ3, w->lQ4 };
    TButton* buttons[] = { w->Button1, w->Button2, w->Button3, w->Button4 };
    // Found directly in acOptKind, since there is no Play here to ask.
    const int wrong = int(std::find(acOptKind, acOptKind + 4, 'w') - acOptKind);
    const int right = int(std::find(acOptKind, acOptKind + 4, 'r') - acOptKind);
    testing::click(buttons[wrong]);
    const AnsiString marked = phrases[wrong]->Caption();
    boxes.answer("Cancel").answer("OK");
    testing::clickMenu(w->Startround1);
    QCOMPARE(boxes.texts().back(),
        AnsiString("You have to select a file of phrases. You appear to have cancelled "
                   "the selection process. Click Start Round."));
    // The cancelled start zeroed the clicks, so the single right click afterwards brings both
    // counters to 1.
    QCOMPARE(w->laClUsed->Caption(), AnsiString("0"));
    QCOMPARE(phrases[wrong]->Caption(), marked); // the problem stays, marks and all
    testing::click(buttons[right]);
    QCOMPARE(w->laPDone->Caption(), AnsiString("1"));
    QCOMPARE(w->laClUsed->Caption(), AnsiString("1"));
}

// Showing the About text brings up its memo and OK button, disables the four answer buttons and
// hides the score panel. Hiding it restores all three.
void TestQuizlRounds::aboutText()
{
    Play r;
    testing::clickMenu(r->mAbout2);
    QVERIFY(testing::isShown(r->meAbout));
    QVERIFY(testing::isShown(r->bAboutHide));
    // A widget can only report focus while its window is active, so an inactive test window lets
    // this check pass.
    QVERIFY(r->bAboutHide->widget()->hasFocus() || !r->widget()->isActiveWindow());
    for (int k = 0; k < 4; ++k)
        QVERIFY(!r.button(k)->Enabled());
    QVERIFY(!r->pScoresEtc->Visible());
    // The third line carries the version, padded with leading blanks; only its start is compared.
    QVERIFY(r->meAbout->Lines()->Strings(2).starts_with("                       Quizl version: 18 May 04."));
    testing::clickMenu(r->mAbout2); // again: the same
    QVERIFY(testing::isShown(r->meAbout));
    testing::click(r->bAboutHide);
    QVERIFY(!r->meAbout->Visible());
    QVERIFY(!r->bAboutHide->Visible());
    QVERIFY(r->pScoresEtc->Visible());
    for (int k = 0; k < 4; ++k)
        QVERIFY(r.button(k)->Enabled());
    // The OK button takes the keyboard: Space closes the text as a click does.
    testing::clickMenu(r->mAbout2);
    testing::pressKey(r->bAboutHide, Qt::Key_Space);
    QVERIFY(!r->meAbout->Visible());
    QVERIFY(r->Button1->Enabled());
}

// The OK button stands over the About text's top left corner: no character of the text lies under
// it.
void TestQuizlRounds::aboutTextClearsItsButton()
{
    // For every non-blank character, a rectangle starts at its caret position, as wide as the
    // character's advance and as tall as the caret. It is mapped from the memo's viewport into the
    // button's parent and must not meet the button. A failure names the text block that holds the
    // character.
    Play r;
    testing::clickMenu(r->mAbout2);
    auto* memo = qobject_cast<QPlainTextEdit*>(r->meAbout->widget());
    QWidget* client = r->bAboutHide->widget()->parentWidget();
    // Left and Top are in the parent's coordinates, so each glyph is mapped into client before the
    // comparison.
    const QRect button(r->bAboutHide->Left(), r->bAboutHide->Top(), r->bAboutHide->Width(), r->bAboutHide->Height());
    const QFontMetrics metrics(memo->font());
    const QString text = memo->toPlainText();
    QVERIFY(text.contains("Welcome to Quizl"));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace())
            continue;
        QTextCursor at(memo->document());
        at.setPosition(int(i));
        const QRect caret = memo->cursorRect(at);
        const QRect glyph(memo->viewport()->mapTo(client, caret.topLeft()),
            QSize(metrics.horizontalAdvance(text[i]), caret.height()));
        QVERIFY2(!glyph.intersects(button), qPrintable(at.block().text()));
    }
}

// Turning Debug on shows a note box and the ID labels, and turning it off hides the labels without
// a box. Two turns on give two notes, and the second note is placed at statusPlace.
void TestQuizlRounds::debugOnOffOn()
{
    Play r;
    const AnsiString note = "When you turn on the Debug option the program begins displaying the ID number of each "
                            "phrase. Report the phrase, it's ID number, and what you think it ought to be (right or "
                            "wrong) if you feel the program is marking you unfairly.";
    // One OK for each turn on; the turn off needs none.
    r.boxes.answer("OK").answer("OK");
    testing::clickMenu(r->mOmDbug1);
    QVERIFY(r->mOmDbug1->Checked());
    QVERIFY(testing::isShown(r->laDBd));
    testing::clickMenu(r->mOmDbug1);
    QVERIFY(!r->mOmDbug1->Checked());
    QVERIFY(!r->laDBa->Visible());
    testing::clickMenu(r->mOmDbug1);
    QCOMPARE(r.boxes.texts(), (Lines { note, note }));
    // The second box's request must carry a position equal to the form-relative point.
    QCOMPARE(*r.boxes.boxes()[1].request.position, statusPlace());
    for (int k = 0; k < 4; ++k)
        QVERIFY(testing::isShown(r.id(k)));
}

// The help menu makes one request for the application's help file, with an empty topic. Quit sets
// the Terminated flag, which was false before.
void TestQuizlRounds::helpAndQuit()
{
    Play r;
    testing::RecordingHelpHost help;
    testing::clickMenu(r->mHelp);
    QCOMPARE(help.requests.size(), size_t(1));
    QCOMPARE(help.requests[0].file, Application->HelpFile());
    QVERIFY(help.requests[0].file.ends_with("/Quizl.HLP"));
    QCOMPARE(help.requests[0].topic, AnsiString());
    QVERIFY(!Application->Terminated());
    testing::clickMenu(r->mQuit1);
    QVERIFY(Application->Terminated());
}

QTEST_MAIN(TestQuizlRounds)
#include "tst_quizl_rounds.moc"
