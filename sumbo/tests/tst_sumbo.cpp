/*
 * Drives the Sumbo window as a player would: it clicks buttons, fires Timer1 by hand, scripts the
 * answers to message boxes and records help requests. It then checks captions, geometry, keyboard
 * order and the pixels of the two score bars on Image1. init resets the application and installs a
 * fresh TestClock before each test, and cleanup deletes the window. Most tests call start first.
 * As a friend, the class reads and presets the private turn and scores, so it can set up cases
 * such as a bar about to overflow. The helpers barLength, checkBar and checkBarCleared read the
 * bars back through Image1's canvas pixels.
 */
#include "Sumbou1.h"

#include "testing/Folder.h"
#include "testing/Testing.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {
const AnsiString CR = "\r";
// The version part matches what ScrivexVersion returns in the test build.
const AnsiString kCaption = "Sumbo, version 23 Mar 04 (Uses Scrivex version 15 Mar 04)";
const AnsiString kMagentaAsked = "  Magenta team, what is....";
const AnsiString kCyanAsked = "  Cyan team, what is....";

// Rows of the two bars on Image1: top outline, middle, bottom outline.
int barTop(int team)
{
    // These rows match DrawTeamBar's rectangle: the outline sits at 29*team+3 and 29*team+23, and
    // barMiddle lies inside the fill.
    return 29 * team + 3;
}
int barMiddle(int team)
{
    return 29 * team + 13;
}
int barBottom(int team)
{
    return 29 * team + 23;
}
} // namespace

class TestSumbo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designPlaces_data();
    void designPlaces();
    void fontsColoursAndTabOrder();
    void startUp();
    void operandDrawRefusesImpossibleRanges_data();
    void operandDrawRefusesImpossibleRanges();
    void operandsNeverRepeat_data();
    void operandsNeverRepeat();
    void pointsFall_data();
    void pointsFall();
    void turnsAndScores();
    void newProblemKeepsTurnAndScores();
    void shrink_data();
    void shrink();
    void signChangesOnlyTheSign();
    void resize_data();
    void resize();
    void quit_data();
    void quit();
    void closingEndsWithoutAsking();
    void help_data();
    void help();
    void copyrightBox();

private:
    // The window as the program block makes it, shown.
    void start();
    // Returns a reference, so shrink can preset a score as well as read it.
    int32_t& score(int team) { return team == 0 ? Sumbof1->iMagentaScore : Sumbof1->iCyanScore; }
    TColor pixel(int x, int y) { return Sumbof1->Image1->Canvas()->Pixel(x, y); }
    // A drawn bar's length: one past the last column of its outline on the middle row.
    int barLength(int team);
    void checkBarCleared(int team);
    void checkBar(int team, int length);
    void checkAsked(int team);
    // Rebuilt per test, so a clock set in one test cannot leak into the next.
    std::unique_ptr<TestClock> clock_;
};

void TestSumbo::init()
{
    ResetApplication();
    // operandsNeverRepeat sets this clock before start, so each data row begins at a fixed
    // reading.
    clock_ = std::make_unique<TestClock>();
}

void TestSumbo::cleanup()
{
    delete Sumbof1;
    // Nulling the global lets the next CreateForm build a fresh window.
    Sumbof1 = nullptr;
    clock_.reset();
}

void TestSumbo::start()
{
    Application->CreateForm(Sumbof1);
    Sumbof1->Show();
}

int TestSumbo::barLength(int team)
{
    // Starts at column 1 to skip the left outline. The first black pixel on the middle row is the
    // right outline at column L-1, so the function returns L. A cleared bar yields 497, and 0
    // means no outline was found.
    for (int x = 1; x < Sumbof1->Image1->Width(); ++x)
        if (pixel(x, barMiddle(team)) == clBlack)
            return x + 1;
    return 0;
}

void TestSumbo::checkBarCleared(int team)
{
    // A cleared bar is outlined at columns 0 and 496 of the 497-pixel image and is white inside.
    QCOMPARE(pixel(0, barMiddle(team)), clBlack);
    QCOMPARE(pixel(1, barMiddle(team)), clWhite);
    QCOMPARE(pixel(495, barMiddle(team)), clWhite);
    QCOMPARE(pixel(496, barMiddle(team)), clBlack);
}

void TestSumbo::checkBar(int team, int length)
{
    // Checks the fill at both ends, then black outlines above and below the bar's middle column
    // with the colours just inside and just outside them.
    const TColor fill = team == 0 ? clFuchsia : clAqua;
    QCOMPARE(barLength(team), length);
    QCOMPARE(pixel(1, barMiddle(team)), fill);
    QCOMPARE(pixel(length - 2, barMiddle(team)), fill);
    QCOMPARE(pixel(length / 2, barTop(team) - 1), clWhite);
    QCOMPARE(pixel(length / 2, barTop(team)), clBlack);
    QCOMPARE(pixel(length / 2, barTop(team) + 1), fill);
    QCOMPARE(pixel(length / 2, barBottom(team) - 1), fill);
    QCOMPARE(pixel(length / 2, barBottom(team)), clBlack);
    QCOMPARE(pixel(length / 2, barBottom(team) + 1), clWhite);
}

void TestSumbo::checkAsked(int team)
{
    QCOMPARE(shownText(Sumbof1->laQ), QString::fromStdString(team == 0 ? kMagentaAsked : kCyanAsked));
    QCOMPARE(Sumbof1->laQ->Color(), team == 0 ? clFuchsia : clAqua);
}

void TestSumbo::designPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("laQ") << "laQ" << QRect(24, 8, 513, 33)
                         << "     (Teacher: Click \"New Problem\" when players ready.)";
    QTest::newRow("laQBackground") << "laQBackground" << QRect(136, 56, 281, 121) << "";
    QTest::newRow("laD1") << "laD1" << QRect(168, 72, 73, 89) << "0";
    QTest::newRow("laFunction") << "laFunction" << QRect(248, 96, 81, 49) << "x";
    QTest::newRow("laD2") << "laD2" << QRect(328, 72, 89, 97) << "0";
    QTest::newRow("buHelp") << "buHelp" << QRect(503, 52, 30, 25) << "?";
    QTest::newRow("buCopyright") << "buCopyright" << QRect(503, 84, 30, 25) << "(c)";
    QTest::newRow("Panel1") << "Panel1" << QRect(16, 248, 593, 73) << "";
    QTest::newRow("Label1") << "Label1" << QRect(8, 12, 73, 13) << "Magenta team";
    QTest::newRow("Label2") << "Label2" << QRect(8, 44, 73, 13) << "Cyan team";
    QTest::newRow("Image1") << "Image1" << QRect(88, 8, 497, 57) << "";
    QTest::newRow("buGIR") << "buGIR" << QRect(16, 344, 161, 25) << "&Got It Right and Change Team";
    QTest::newRow("buNewProb") << "buNewProb" << QRect(184, 344, 145, 25) << "&New Problem, no penalty";
    QTest::newRow("Panel2") << "Panel2" << QRect(341, 335, 109, 41) << "";
    QTest::newRow("rbMult") << "rbMult" << QRect(8, 20, 92, 17) << "Multiplication";
    QTest::newRow("rbAdd") << "rbAdd" << QRect(8, 5, 75, 17) << "Addition";
    QTest::newRow("buQuit") << "buQuit" << QRect(528, 344, 75, 25) << "&Quit";
}

void TestSumbo::designPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    // FormResize has not run yet, so the design coordinates apply. Once shown at width 629, laD1
    // moves from 168 to 178.
    Application->CreateForm(Sumbof1); // not shown yet, so not yet laid out for its width
    QCOMPARE(Sumbof1->Left(), 68);
    QCOMPARE(Sumbof1->Top(), 51);
    QCOMPARE(Sumbof1->Width(), 629);
    QCOMPARE(Sumbof1->Height(), 410);
    auto* w = Sumbof1->widget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), place);
    // Panels and the image are neither labels nor buttons, so only their geometry is compared.
    if (auto* l = qobject_cast<QLabel*>(w))
        QCOMPARE(l->text(), caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
}

void TestSumbo::fontsColoursAndTabOrder()
{
    start();
    const QFont q = Sumbof1->laQ->widget()->font();
    QCOMPARE(q.pixelSize(), 16);
    QVERIFY(q.bold());
    QCOMPARE(Sumbof1->laQ->Color(), clActiveBorder);
    const QFont d = Sumbof1->laD1->widget()->font();
    QCOMPARE(d.family(), MapFontFamily("Times New Roman"));
    QCOMPARE(d.pixelSize(), 85);
    QCOMPARE(Sumbof1->laFunction->widget()->font().pixelSize(), 53);
    QCOMPARE(Sumbof1->laD2->widget()->font().pixelSize(), 85);
    QCOMPARE(Sumbof1->Label1->Color(), clFuchsia);
    QCOMPARE(Sumbof1->Label2->Color(), clAqua);
    QCOMPARE(Sumbof1->Panel1->Color(), clWhite);
    QVERIFY(Sumbof1->rbMult->Checked());
    QVERIFY(!Sumbof1->rbAdd->Checked());

    // The keyboard order, starting from "Quit".
    QStringList order;
    QWidget* w = Sumbof1->buQuit->widget();
    do {
        // Keeps only named, tab-focusable children, which leaves out the form and any unnamed
        // inner widgets.
        if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() && !w->objectName().isEmpty())
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Sumbof1->buQuit->widget());
    QCOMPARE(order, QStringList({ "buQuit", "buGIR", "buNewProb", "rbMult", "rbAdd", "buCopyright", "buHelp" }));
}

void TestSumbo::startUp()
{
    start();
    QCOMPARE(Application->Title(), AnsiString("Sumbo"));
    QCOMPARE(Application->HelpFile(), AnsiString("Sumbo.hlp"));
    QCOMPARE(shownText(Sumbof1), QString::fromStdString(kCaption));
    QCOMPARE(shownText(Sumbof1->laCopyright), QString("Copyright (c) 2004"));
    QCOMPARE(shownText(Sumbof1->laD1), QString("0"));
    QCOMPARE(shownText(Sumbof1->laD2), QString("0"));
    QVERIFY(!Sumbof1->buGIR->Enabled());
    QVERIFY(Sumbof1->Timer1->Running());
    QCOMPARE(Sumbof1->Timer1->Interval(), 20);
    // One tick before any problem still shows 0, because the floor rule never lowers points of 3
    // or less.
    fireTimer(Sumbof1->Timer1);
    QCOMPARE(shownText(Sumbof1->laPtsAvail), QString("0"));
    checkBarCleared(0);
    checkBarCleared(1);
    // Team 0's top outline and team 1's bottom outline are black, and the rows just outside the
    // bars are white.
    QCOMPARE(pixel(10, barTop(0)), clBlack);
    QCOMPARE(pixel(10, barBottom(1)), clBlack);
    QCOMPARE(pixel(10, barBottom(0) + 1), clWhite);
    QCOMPARE(pixel(10, barTop(1) - 1), clWhite);
}

void TestSumbo::operandDrawRefusesImpossibleRanges_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("notA");
    QTest::addColumn<int>("notB");
    // Each row leaves no value: range 0 is empty, range 1 offers only 0, and range 2 has both of
    // its values excluded.
    QTest::newRow("empty range") << 0 << 5 << 5;
    QTest::newRow("only the left one") << 1 << 0 << 0;
    QTest::newRow("both taken") << 2 << 1 << 0;
}

void TestSumbo::operandDrawRefusesImpossibleRanges()
{
    QFETCH(int, range);
    QFETCH(int, notA);
    QFETCH(int, notB);
    QVERIFY_THROWS_EXCEPTION(ERangeError, DrawOperandBelow(uint8_t(range), uint8_t(notA), uint8_t(notB)));
    // One more value makes the new top value the only candidate. For example, range 3 with 1 and 0
    // excluded must give 2.
    QCOMPARE(DrawOperandBelow(uint8_t(range + 1), uint8_t(notA), uint8_t(notB)), uint8_t(range));
}

void TestSumbo::operandsNeverRepeat_data()
{
    QTest::addColumn<qint64>("clockMs");
    QTest::newRow("one morning") << qint64(1700000000000);
    QTest::newRow("another day") << qint64(1712345678901);
}

void TestSumbo::operandsNeverRepeat()
{
    QFETCH(qint64, clockMs);
    clock_->set(clockMs);
    start();
    int prev1 = 0, prev2 = 0;
    for (int i = 0; i < 400; ++i) {
        // Every third click, starting with the first, is New Problem; that first click also
        // enables Got It Right. Both buttons end in SetUpNewProblem.
        click(i % 3 == 0 ? Sumbof1->buNewProb : Sumbof1->buGIR);
        const int d1 = shownText(Sumbof1->laD1).toInt();
        const int d2 = shownText(Sumbof1->laD2).toInt();
        QVERIFY2(d1 >= 0 && d1 <= 9 && d2 >= 0 && d2 <= 9, qPrintable(QString("%1 %2").arg(d1).arg(d2)));
        QVERIFY(d1 != d2);
        QVERIFY(d1 != prev1);
        QVERIFY(d2 != prev2);
        if (i == 0)
            QVERIFY(d1 >= 1 && d2 >= 1); // the previous operands start at 0
        prev1 = d1;
        prev2 = d2;
    }
}

void TestSumbo::pointsFall_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("points");
    // With 0 ticks the label is never written, but 48 points are still on offer.
    QTest::newRow("within the first tick") << 0 << 48;
    QTest::newRow("one tick") << 1 << 45;
    // 48 - 14*3 = 6; one more tick reaches the floor of 3, where it stays.
    QTest::newRow("fourteen ticks") << 14 << 6;
    QTest::newRow("fifteen ticks") << 15 << 3;
    QTest::newRow("long after") << 40 << 3;
}

void TestSumbo::pointsFall()
{
    QFETCH(int, ticks);
    QFETCH(int, points);
    start();
    click(Sumbof1->buNewProb);
    fireTimer(Sumbof1->Timer1, ticks);
    if (ticks > 0)
        QCOMPARE(shownText(Sumbof1->laPtsAvail), QString::number(points));
    click(Sumbof1->buGIR);
    QCOMPARE(score(0), points);
    QCOMPARE(score(1), 0);
    // A score equals its bar length in pixels, so the bar ends exactly at the points won.
    checkBar(0, points);
    checkBarCleared(1);
    fireTimer(Sumbof1->Timer1); // the new problem starts again from 48
    QCOMPARE(shownText(Sumbof1->laPtsAvail), QString("45"));
}

void TestSumbo::turnsAndScores()
{
    start();
    click(Sumbof1->buNewProb);
    QVERIFY(Sumbof1->buGIR->Enabled());
    checkAsked(0);

    fireTimer(Sumbof1->Timer1, 2);
    // Two ticks: 48 - 6 = 42.
    click(Sumbof1->buGIR); // Magenta answered with 42 points left
    checkAsked(1);
    QCOMPARE(score(0), 42);
    QCOMPARE(score(1), 0);

    fireTimer(Sumbof1->Timer1, 5);
    // Five ticks after the new problem's fresh 48: 48 - 15 = 33.
    click(Sumbof1->buGIR); // Cyan answered with 33 points left
    checkAsked(0);
    QCOMPARE(score(0), 42);
    QCOMPARE(score(1), 33);
    checkBar(0, 42);
    checkBar(1, 33);

    // No tick has passed, so the full 48 is added: 42 + 48 = 90.
    click(Sumbof1->buGIR); // within the first tick: a longer bar over the shorter one
    QCOMPARE(score(0), 90);
    checkBar(0, 90);
    checkBar(1, 33);
}

void TestSumbo::newProblemKeepsTurnAndScores()
{
    start();
    click(Sumbof1->buNewProb);
    // Magenta takes the untouched 48 points.
    click(Sumbof1->buGIR); // Cyan is on turn now
    // Twenty ticks take the points down to the floor of 3, so the next check shows that New
    // Problem resets them.
    fireTimer(Sumbof1->Timer1, 20);
    click(Sumbof1->buNewProb);
    checkAsked(1);
    QCOMPARE(score(0), 48);
    QCOMPARE(score(1), 0);
    fireTimer(Sumbof1->Timer1);
    QCOMPARE(shownText(Sumbof1->laPtsAvail), QString("45")); // a fresh 48 for the new problem
    click(Sumbof1->buGIR);
    QCOMPARE(score(1), 45); // Cyan gets it
}

void TestSumbo::shrink_data()
{
    QTest::addColumn<int>("team"); // who answers, with 48 points
    QTest::addColumn<int>("magenta");
    QTest::addColumn<int>("cyan");
    QTest::addColumn<int>("magentaAfter");
    QTest::addColumn<int>("cyanAfter");
    QTest::addColumn<bool>("shrunk");
    // 449 + 48 = 497 equals the limit, so nothing shrinks.
    QTest::newRow("magenta reaches the limit") << 0 << 449 << 100 << 497 << 100 << false;
    // 498 / 8 = 62 and 100 / 8 = 12.
    QTest::newRow("magenta one pixel over") << 0 << 450 << 100 << 62 << 12 << true;
    QTest::newRow("cyan one pixel over") << 1 << 200 << 450 << 25 << 62 << true;
    // 7 / 8 = 0 clears Magenta's bar, and 508 / 8 = 63.
    QTest::newRow("other bar under 8 clears") << 1 << 7 << 460 << 0 << 63 << true;
}

void TestSumbo::shrink()
{
    QFETCH(int, team);
    QFETCH(int, magenta);
    QFETCH(int, cyan);
    QFETCH(int, magentaAfter);
    QFETCH(int, cyanAfter);
    QFETCH(bool, shrunk);
    start();
    // Set before New Problem, so laQ asks the team that will be credited.
    Sumbof1->bWhoseTurn = uint8_t(team);
    click(Sumbof1->buNewProb);
    // Preset after New Problem and drawn by hand, so the canvas agrees with the scores before the
    // answer.
    score(0) = magenta;
    score(1) = cyan;
    Sumbof1->DrawTeamBar(0, magenta);
    Sumbof1->DrawTeamBar(1, cyan);
    click(Sumbof1->buGIR);
    QCOMPARE(score(0), magentaAfter);
    QCOMPARE(score(1), cyanAfter);
    for (int t = 0; t < 2; ++t) {
        const int length = score(t);
        if (length == 0)
            checkBarCleared(t);
        else
            checkBar(t, length);
        if (shrunk) // cleared first: nothing of the longer bar is left to its right
            QCOMPARE(pixel(length + 5, barMiddle(t)), clWhite);
    }
}

void TestSumbo::signChangesOnlyTheSign()
{
    start();
    click(Sumbof1->buNewProb);
    fireTimer(Sumbof1->Timer1, 3);
    const QString d1 = shownText(Sumbof1->laD1), d2 = shownText(Sumbof1->laD2);
    click(Sumbof1->rbAdd);
    QCOMPARE(shownText(Sumbof1->laFunction), QString("+"));
    fireTimer(Sumbof1->Timer1);
    // Three ticks bring the points to 39, and one more to 36. Switching the sign leaves the
    // countdown alone.
    QCOMPARE(shownText(Sumbof1->laPtsAvail), QString("36"));
    click(Sumbof1->rbMult);
    QCOMPARE(shownText(Sumbof1->laFunction), QString("x"));
    QCOMPARE(shownText(Sumbof1->laD1), d1);
    QCOMPARE(shownText(Sumbof1->laD2), d2);
    checkAsked(0);
    QCOMPARE(score(0) + score(1), 0);
}

void TestSumbo::resize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("panel1");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("d1");
    QTest::addColumn<int>("d2");
    // Wide: (1000 - 593) / 2 = 203 and (1000 - 281) / 2 - 20 = 339. Narrow widths give negative
    // lefts; division truncates toward zero, so (400 - 593) / 2 = -96 and (201 - 593) / 2 = -196.
    QTest::newRow("design width") << 629 << 18 << 499 << 154 << 254 << 178 << 334;
    QTest::newRow("wide") << 1000 << 203 << 870 << 339 << 440 << 364 << 520;
    QTest::newRow("narrower than the panel") << 400 << -96 << 270 << 39 << 140 << 64 << 220;
    QTest::newRow("very narrow") << 201 << -196 << 71 << -60 << 40 << -36 << 120;
}

void TestSumbo::resize()
{
    QFETCH(int, width);
    QFETCH(int, panel1);
    QFETCH(int, buttons);
    QFETCH(int, background);
    QFETCH(int, function);
    QFETCH(int, d1);
    QFETCH(int, d2);
    start();
    Sumbof1->SetBounds(68, 51, width, 410);
    QCOMPARE(Sumbof1->Width(), width);
    QCOMPARE(Sumbof1->Panel1->Left(), panel1);
    QCOMPARE(Sumbof1->buHelp->Left(), buttons);
    QCOMPARE(Sumbof1->buCopyright->Left(), buttons);
    QCOMPARE(Sumbof1->laQBackground->Left(), background);
    QCOMPARE(Sumbof1->laFunction->Left(), function);
    QCOMPARE(Sumbof1->laD1->Left(), d1);
    QCOMPARE(Sumbof1->laD2->Left(), d2);
    // Nothing moves vertically, nothing changes size, the rest keeps its place.
    QCOMPARE(Sumbof1->Panel1->widget()->geometry(), QRect(panel1, 248, 593, 73));
    QCOMPARE(Sumbof1->laD2->widget()->geometry(), QRect(d2, 72, 89, 97));
    QCOMPARE(Sumbof1->buHelp->Top(), 52);
    QCOMPARE(Sumbof1->buCopyright->Top(), 84);
    QCOMPARE(Sumbof1->laQ->widget()->geometry(), QRect(24, 8, 513, 33));
    QCOMPARE(Sumbof1->buQuit->widget()->geometry(), QRect(528, 344, 75, 25));
    QCOMPARE(Sumbof1->Image1->Width(), 497);
}

void TestSumbo::quit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("Cancel") << "Cancel" << false;
}

void TestSumbo::quit()
{
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    ScriptedBoxHost boxes;
    start();
    click(Sumbof1->buNewProb);
    click(Sumbof1->buGIR);
    const QString d1 = shownText(Sumbof1->laD1), d2 = shownText(Sumbof1->laD2);
    boxes.answer(answer.toStdString());
    QString pointsWhileOpen;
    boxes.whileOpen = [&](const BoxRequest&) {
        // The buGIR click just reset the points to 48, so two ticks while the box is open show 42.
        fireTimer(Sumbof1->Timer1, 2); // the countdown goes on under the box
        pointsWhileOpen = shownText(Sumbof1->laPtsAvail);
    };
    click(Sumbof1->buQuit);
    QCOMPARE(boxes.boxes().size(), size_t(1));
    const BoxRequest& box = boxes.boxes()[0].request;
    QCOMPARE(box.text, AnsiString("Are you sure you want to quit?"));
    QCOMPARE(box.buttons, mbYesNoCancel);
    // The box opens 160 and 80 pixels in from the window's design corner at 68, 51.
    QCOMPARE(*box.position, QPoint(68 + 160, 51 + 80));
    QCOMPARE(pointsWhileOpen, QString("42"));
    QCOMPARE(Application->Terminated(), ends);
    QCOMPARE(shownText(Sumbof1->laD1), d1);
    QCOMPARE(shownText(Sumbof1->laD2), d2);
    // After one correct answer Cyan is on turn and Magenta holds 48. Whatever the answer, the quit
    // box changes none of this.
    checkAsked(1);
    QCOMPARE(score(0), 48);
    QCOMPARE(score(1), 0);
    QVERIFY(Sumbof1->Timer1->Running());
}

void TestSumbo::closingEndsWithoutAsking()
{
    ScriptedBoxHost boxes; // no box is expected
    start();
    // Only the Quit button asks for confirmation; closing the window ends the program directly.
    Sumbof1->Close();
    QVERIFY(Application->Terminated());
    QVERIFY(boxes.boxes().empty());
}

void TestSumbo::help_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("file present") << true;
    QTest::newRow("file missing") << false;
}

void TestSumbo::help()
{
    QFETCH(bool, present);
    QTemporaryDir dir;
    // The guard puts back the current folder, which the help lookup depends on.
    testing::CurrentFolderGuard guard;
    QDir::setCurrent(dir.path());
    if (present) {
        QFile f("Sumbo.hlp");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Sumbo</h1></body></html>");
    }
    ScriptedBoxHost boxes;
    RecordingHelpHost help;
    // The missing-file note is the only box, and it needs an OK answer to close.
    if (!present)
        boxes.answer("OK");
    start();
    click(Sumbof1->buHelp);
    if (present) {
        QCOMPARE(help.requests.size(), size_t(1));
        QCOMPARE(help.requests[0].file, AnsiString("Sumbo.hlp"));
        QCOMPARE(help.requests[0].topic, AnsiString());
        QVERIFY(boxes.boxes().empty());
    } else {
        QVERIFY(help.requests.empty());
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.lastText(),
            "The program was supplied with a help file. That seems" + CR
                + "to be missing from your machine. Reinstall, if you want the help. If you" + CR
                + "don't have the install file, go to the author's website for a new copy." + CR
                + "You can learn the location of the website via the copyright button");
        // The note's caption is the application title that FormCreate sets.
        QCOMPARE(boxes.boxes()[0].request.caption, AnsiString("Sumbo"));
        QCOMPARE(*boxes.boxes()[0].request.position, QPoint(68 + 10, 51 + 60));
    }
}

void TestSumbo::copyrightBox()
{
    ScriptedBoxHost boxes;
    boxes.answer("OK");
    start();
    // The window is moved first, so the check shows that the box follows the window's position and
    // not the design position.
    Sumbof1->SetBounds(100, 90, 700, 450);
    click(Sumbof1->buCopyright);
    QCOMPARE(boxes.lastText(),
        "Sumbo, a mental-arithmetic contest for two teams." + CR + CR
            + "Copyright (c) 2004 the Sumbo authors. All rights reserved." + CR + CR
            + "You may use and copy this program freely in schools and homes. Please pass it on "
              "unchanged and charge nothing for it."
            + CR + CR + "The author's website has news, help and fresh copies:" + CR + "http://sumbo.example.org/");
    QCOMPARE(*boxes.boxes()[0].request.position, QPoint(100 + 10, 90 + 60));
}

QTEST_MAIN(TestSumbo)
#include "tst_sumbo.moc"
