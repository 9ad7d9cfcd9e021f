/*
 * Checks the score window that sits beside the main window: FormatScore's fixed-width text, the
 * window's place and look, an eighteen-row ring of entries, and how the grid follows a resize.
 * init builds both windows for each case, with a scripted box host answering "OK" and a command
 * line naming a file that is not there. cleanup deletes both windows and restores the plain
 * command line, so every case starts alike. The grid is read through Cells(column, row), and row 0
 * is the header.
 */
#include "Pairou1.h"
#include "ScoreboardU1.h"
#include "testing/Testing.h"

#include <QTest>
#include <QWidget>

using namespace testing;

class TestScoreboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formatScore_data();
    void formatScore();
    void placedAtTheMainWindowsRightEdge();
    void ringOfEighteenRows();
    void resizeWidths_data();
    void resizeWidths();

private:
    std::unique_ptr<ScriptedBoxHost> boxes;
};

void TestScoreboard::init()
{
    ResetApplication();
    boxes = std::make_unique<ScriptedBoxHost>();
    boxes->answer("OK"); // no data file here: the built-in pairs
    SetCommandLine(std::vector<AnsiString> { "pairo", "no such file.txt" });
    // The main window is made first, because the score window's place is checked against its
    // bounds.
    Application->CreateForm(Pairof1);
    Application->CreateForm(ScoreboardF1);
}

void TestScoreboard::cleanup()
{
    delete ScoreboardF1;
    ScoreboardF1 = nullptr;
    delete Pairof1;
    Pairof1 = nullptr;
    boxes.reset();
    SetCommandLine(std::vector<AnsiString> { "pairo" });
}

void TestScoreboard::formatScore_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    // Every row expects a trailing space, and up to six characters are right-aligned in ten
    // columns: 57 gives eight spaces and then "57".
    QTest::newRow("0") << 0 << "         0 ";
    QTest::newRow("57") << 57 << "        57 ";
    QTest::newRow("six characters") << 123456 << "    123456 ";
    // Seven characters follow two spaces, so this text is ten characters long where the others are
    // eleven.
    QTest::newRow("seven characters, neither filled nor cut") << 1234567 << "  1234567 ";
    QTest::newRow("eight characters") << 12345678 << "  12345678 ";
    // From nine characters on, the row expects ">9999999" in place of the number, as for the
    // largest int below.
    QTest::newRow("nine characters") << 123456789 << "  >9999999 ";
    QTest::newRow("largest") << 2147483647 << "  >9999999 ";
    QTest::newRow("minus sign counts") << -5 << "        -5 ";
    // The minus sign counts as a character, so -1234567 is eight characters and is laid out like
    // 12345678.
    QTest::newRow("negative, eight characters") << -1234567 << "  -1234567 ";
}

void TestScoreboard::formatScore()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(ToQ(FormatScore(n)), text);
}

void TestScoreboard::placedAtTheMainWindowsRightEdge()
{
    QCOMPARE(ScoreboardF1->Top(), Pairof1->Top());
    // The score window is flush with the main window's right edge: its left is the main window's
    // left plus its width, and both share the same top.
    QCOMPARE(ScoreboardF1->Left(), Pairof1->Left() + Pairof1->Width());
    QCOMPARE(ScoreboardF1->Caption(), AnsiString("Scores"));
    QVERIFY(isShown(ScoreboardF1));
    QVERIFY(!(ScoreboardF1->widget()->windowFlags() & Qt::WindowCloseButtonHint));
    // One header row plus eighteen entry rows.
    QCOMPARE(ScoreboardF1->sgScores->RowCount(), 19);
    QCOMPARE(ScoreboardF1->sgScores->Cells(0, 0), AnsiString("     Score"));
    QCOMPARE(ScoreboardF1->sgScores->Cells(1, 0), AnsiString("     Name"));
    QCOMPARE(ScoreboardF1->sgScores->Font()->Name(), AnsiString("Courier New"));
}

void TestScoreboard::ringOfEighteenRows()
{
    TStringGrid* g = ScoreboardF1->sgScores;
    ScoreboardF1->AddScore(5, ""); // an empty name adds nothing and keeps the next row
    for (int i = 1; i <= 17; ++i)
        ScoreboardF1->AddScore(i, "n" + IntToStr(i));
    // After the empty name, the first real entry still lands on row 1 and the seventeenth on row
    // 17, which leaves row 18 blank.
    for (int r = 1; r <= 17; ++r)
        QCOMPARE(g->Cells(1, r), "n" + IntToStr(r));
    QCOMPARE(g->Cells(0, 17), FormatScore(17));
    QCOMPARE(g->Cells(1, 18), AnsiString());
    // Writing row 18 blanks row 1, the next row to be written, so one blank row always separates
    // the newest entry from the oldest.
    ScoreboardF1->AddScore(18, "n18");
    QCOMPARE(g->Cells(1, 18), AnsiString("n18"));
    QCOMPARE(g->Cells(0, 1), AnsiString()); // the oldest entry blanked
    QCOMPARE(g->Cells(1, 1), AnsiString());
    // The ring wraps: n19 goes to row 1 and blanks row 2, while row 3 keeps n3.
    ScoreboardF1->AddScore(19, "n19");
    QCOMPARE(g->Cells(1, 1), AnsiString("n19"));
    QCOMPARE(g->Cells(1, 2), AnsiString());
    QCOMPARE(g->Cells(1, 3), AnsiString("n3"));
}

void TestScoreboard::resizeWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<int>("nameWidth");
    // The rows expect the grid to be the window less 64 wide and 80 high (325x560 gives 261x480).
    // The name column takes the width beyond a fixed 125 (336 gives 211).
    QTest::newRow("design size") << 325 << 560 << 261 << 480 << 136;
    QTest::newRow("wider") << 400 << 300 << 336 << 220 << 211;
    // At 240 wide the grid is 176, which would leave the name column only 51, so the row expects
    // 136 instead.
    QTest::newRow("narrow: the name column keeps its width") << 240 << 400 << 176 << 320 << 136;
}

void TestScoreboard::resizeWidths()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, gridWidth);
    QFETCH(int, gridHeight);
    QFETCH(int, nameWidth);
    TStringGrid* g = ScoreboardF1->sgScores;
    QCOMPARE(g->Width(), 261); // the first showing sized it for the design
    QCOMPARE(g->ColWidths(1), 136);
    ScoreboardF1->SetBounds(ScoreboardF1->Left(), ScoreboardF1->Top(), width, height);
    // The score column keeps 120 whatever the size.
    QCOMPARE(g->ColWidths(0), 120);
    QCOMPARE(g->Width(), gridWidth);
    QCOMPARE(g->Height(), gridHeight);
    QCOMPARE(g->ColWidths(1), nameWidth);
}

QTEST_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
