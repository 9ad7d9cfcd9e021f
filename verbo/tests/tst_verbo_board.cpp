// The board on the window's canvas and the rack buttons.
#include "VerboFixture.h"

#include <QImage>

using namespace testing;
using namespace verbo_test;
using P = VerboProbe;

namespace {
// The tests take player row r to start at y 160 + 24 × r, so Bob's row, row 1, starts at 184.
constexpr int kRowTop = 160, kRowHeight = 24;

// A strip of the form's canvas image, full width, from y down one row by default; bands compare
// pixel for pixel with expectedRow's output.
QImage band(TVerbof1* f, int y, int height = kRowHeight)
{
    const QImage* img = f->Canvas()->image();
    return img->copy(0, y, img->width(), height);
}

// True when anything but the window colour stands between x 30 and 600 of the band.
bool inked(TVerbof1* f, int y, int height = kRowHeight)
{
    const QImage b = band(f, y, height);
    // The pixel at 2,2 stands for the window colour, so this holds only while nothing is drawn in
    // that corner.
    const QRgb bg = f->Canvas()->image()->pixel(2, 2);
    // Returns at the first differing pixel, looking only from the left margin at 30 up to 600, so
    // the headings' area is included only when y reaches it.
    for (int yy = 0; yy < b.height(); ++yy)
        for (int x = 30; x < 600; ++x)
            if (b.pixel(x, yy) != bg)
                return true;
    return false;
}

// One field per board column, drawn at x 30, 70, 110, 230 and 340 in expectedRow.
struct RowTexts {
    AnsiString score, value, name, letters, withValues;
};

// The row as the window should show it, drawn on a clean copy of the canvas.
QImage expectedRow(TVerbof1* f, int row, const RowTexts& t)
{
    // Same size and format as the canvas and filled with its window colour, so a band copied from
    // it can be compared with the form's band for equality.
    QImage img(f->Canvas()->image()->size(), f->Canvas()->image()->format());
    img.fill(f->Canvas()->image()->pixel(2, 2));
    TCanvas c;
    c.bind(&img, {});
    // Font and brush come from the form so the glyphs match; the size is then set to 11 for the
    // rows.
    c.Font.Assign(f->Canvas()->Font);
    c.Brush = f->Canvas()->Brush;
    c.Font.setSize(11);
    const int y = kRowTop + kRowHeight * row;
    // The 198 blanks are written first and cover the whole row with the brush, which is the order
    // the reference assumes before any column text.
    c.TextOut(30, y, AnsiString(198, ' '));
    c.TextOut(30, y, t.score);
    c.TextOut(70, y, t.value);
    c.TextOut(110, y, t.name);
    // TextRect clips column 5 to x 340–600 and 16 pixels high, so a long list of values never
    // shows past 600.
    c.TextRect(Rect(340, y, 600, y + 16), 340, y, t.withValues);
    // Written after column 5, so a long hand overwrites the start of it; swapping these two lines
    // changes the pixels.
    c.TextOut(230, y, t.letters);
    return img.copy(0, y, img.width(), kRowHeight);
}
} // namespace

class TestVerboBoard : public VerboFixture {
    Q_OBJECT
private slots:
    void handTexts_data();
    void handTexts();
    void playerRow_data();
    void playerRow();
    void rowsDuringEntry_data();
    void rowsDuringEntry();
    void rowsWhileWinnerMessageIsOpen();
    void rackButtons();
};

// The cases sit on the 10-letter boundary: spacing stops at 10 letters, and the value list keeps
// its blanks through 10 and loses them at 11.
void TestVerboBoard::handTexts_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("spaced");
    QTest::addColumn<QString>("withValues");
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("cat") << "cat"
                         << "311"
                         << "c a t "
                         << "c(3) a(1) t(1) ";
    QTest::newRow("9 letters") << "abcdefghi"
                               << "133214241"
                               << "a b c d e f g h i "
                               << "a(1) b(3) c(3) d(2) e(1) f(4) g(2) h(4) i(1) ";
    QTest::newRow("10 letters") << "abcdefghij"
                                << "1332142418"
                                << "abcdefghij"
                                << "a(1) b(3) c(3) d(2) e(1) f(4) g(2) h(4) i(1) j(8) ";
    QTest::newRow("11 letters") << "abcdefghijk"
                                << "13321424181"
                                << "abcdefghijk"
                                << "a(1)b(3)c(3)d(2)e(1)f(4)g(2)h(4)i(1)j(8)k(1)";
}

void TestVerboBoard::handTexts()
{
    QFETCH(QString, letters);
    QFETCH(QString, digits);
    QFETCH(QString, spaced);
    QFETCH(QString, withValues);
    QCOMPARE(QString::fromStdString(verbo::SpaceOutLetters(letters.toStdString())), spaced);
    QCOMPARE(QString::fromStdString(verbo::LettersWithValues(letters.toStdString(), digits.toStdString())), withValues);
}

void TestVerboBoard::playerRow_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("column3");
    QTest::addColumn<QString>("column5");
    // An empty hand shows as 20 blanks, not as four blanks on each side of nothing.
    QTest::newRow("nothing held") << 0 << ""
                                  << "" << QString(20, ' ') << "";
    QTest::newRow("cat") << 42 << "cat"
                         << "311"
                         << "    c a t     "
                         << "c(3) a(1) t(1) ";
    // Column 3 is drawn last and covers the start of column 5, which is cut at x 600.
    QTest::newRow("long hand") << 7 << "abcdefghijklmnopqrstuvwxyzabcdefgh"
                               << "1332142418113131111448494133214241"
                               << "    abcdefghijklmnopqrstuvwxyzabcdefgh    "
                               << QString::fromStdString(verbo::LettersWithValues(
                                      "abcdefghijklmnopqrstuvwxyzabcdefgh", "1332142418113131111448494133214241"));
}

// Bob's hand is set by hand, so his value is the digit sum: for "cat", 3 + 1 + 1 = 5, and his
// score shows as "  42".
void TestVerboBoard::playerRow()
{
    QFETCH(int, score);
    QFETCH(QString, letters);
    QFETCH(QString, digits);
    QFETCH(QString, column3);
    QFETCH(QString, column5);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob" });
    P::setHand(f, 1, letters.toStdString(), digits.toStdString());
    P::scores(f)[1] = score;
    // Paints the changed fields before the band is captured.
    f->Repaint();
    const RowTexts t { "  " + IntToStr(score), IntToStr(P::handValue(f)[1]), "Bob", column3.toStdString(),
        column5.toStdString() };
    QVERIFY(band(f, kRowTop + kRowHeight) == expectedRow(f, 1, t));
    QVERIFY(inked(f, kRowTop + kRowHeight));
    // Nothing of the row stands right of x 600.
    const QImage b = band(f, kRowTop + kRowHeight);
    // Every pixel from x 600 to the right edge of Bob's band must be the window colour.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 600; x < b.width(); ++x)
            QCOMPARE(b.pixel(x, y), f->Canvas()->image()->pixel(2, 2));
}

void TestVerboBoard::rowsDuringEntry_data()
{
    QTest::addColumn<int>("names");
    QTest::newRow("three") << 3;
    QTest::newRow("eight") << 8;
}

// Before any name, only the headings between y 140 and 159 are inked; entering the eighth name
// opens a box, answered OK.
void TestVerboBoard::rowsDuringEntry()
{
    QFETCH(int, names);
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    f->Repaint();
    QVERIFY(inked(f, 140, 20)); // the headings
    QVERIFY(!inked(f, kRowTop, kRowHeight * 8));
    if (names == 8)
        boxes.answer("OK");
    for (int i = 0; i < names; ++i)
        enterName(f, QString("P%1").arg(i));
    f->Repaint();
    // Row r is inked exactly when a name has been entered for it.
    for (int r = 0; r < 8; ++r)
        QCOMPARE(inked(f, kRowTop + kRowHeight * r), r < names);
    // A newly entered player's row is the empty-hand row with score "  0" and value "0".
    QVERIFY(band(f, kRowTop + kRowHeight * (names - 1))
        == expectedRow(f, names - 1, { "  0", "0", "P" + IntToStr(names - 1), AnsiString(20, ' '), "" }));
    // One Delete click per name clears every row and leaves the headings.
    for (int i = 0; i < names; ++i)
        click(f->buDeletePlayer);
    f->Repaint();
    QVERIFY(!inked(f, kRowTop, kRowHeight * 8));
    QVERIFY(inked(f, 140, 20));
}

// Two rack clicks make Ann's and Bob's turns; Bob's score and the winning flag are then set by
// hand, so Cy's click completes the round and ends the game.
void TestVerboBoard::rowsWhileWinnerMessageIsOpen()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    startPlayers(f, boxes, { "Ann", "Bob", "Cy" });
    click(f->buL[0]);
    click(f->buL[0]);
    P::scores(f)[1] = 230;
    P::winningScoreReached(f) = true;
    // Bob's hand is read before the box opens, to build the row that must still be shown while the
    // box is open.
    const AnsiString hand = P::letters(f)[1], digits = P::digits(f)[1];
    const int32_t value = P::handValue(f)[1];
    QImage row1;
    std::vector<bool> rows;
    // Runs while the box is open: paints, then records which rows are inked and Bob's band.
    boxes.whileOpen = [&](const BoxRequest&) {
        f->Repaint(); // the box's loop paints the window meanwhile
        for (int r = 0; r < 8; ++r)
            rows.push_back(inked(f, kRowTop + kRowHeight * r));
        row1 = band(f, kRowTop + kRowHeight);
    };
    boxes.answer("OK");
    click(f->buL[0]);
    QCOMPARE(boxes.lastText(), AnsiString("Congratulations ! !\r\rBob has won!"));
    // Only the three players' rows are drawn while the box is open, with Bob's finished hand and
    // score.
    QCOMPARE(rows, (std::vector<bool> { true, true, true, false, false, false, false, false }));
    QVERIFY(row1
        == expectedRow(f, 1,
            { "  230", IntToStr(value), "Bob", "    " + verbo::SpaceOutLetters(hand) + "    ",
                verbo::LettersWithValues(hand, digits) }));
}

// No rack button is shown before entry ends; with two players, the first 7 show the rack's letters
// in order and the rest stay hidden.
void TestVerboBoard::rackButtons()
{
    ScriptedBoxHost boxes;
    TVerbof1* f = makeForm();
    f->Repaint();
    for (TButton* b : f->buL)
        QVERIFY(!isShown(b));
    startPlayers(f, boxes, { "Ann", "Bob" });
    f->Repaint();
    const QString rack = QString::fromStdString(P::rack(f));
    for (int k = 0; k < 15; ++k) {
        QCOMPARE(isShown(f->buL[k]), k < 7);
        QVERIFY(isShown(f->LaV[k])); // the value labels stay shown, empty beyond the rack
        QCOMPARE(shownText(f->buL[k]), k < 7 ? QString(rack[k]) : QString());
        QCOMPARE(shownText(f->LaV[k]), k < 7 ? QString(QChar(P::rackDigits(f)[size_t(k)])) : QString());
    }
}

QTEST_MAIN(TestVerboBoard)
#include "tst_verbo_board.moc"
