/*
 * Keeps a table of the rounds' seconds and names in a window beside the main one. AddScore writes
 * into row bNextScoreRow and then blanks the next row, so the empty row marks where the next entry
 * goes. After row 18 it wraps back to row 1, leaving the heading row 0 untouched.
 */
#include "ScoreboardU1.h"

#include "Pairou1.h"
#include "vcl/Design.h"

TScoreboardF1* ScoreboardF1 = nullptr;

// Right-aligns n, with a trailing space, to nine characters and prefixes two spaces: 42 gives "42
// ", padded to nine, eleven in all. Texts of eight or nine characters stay as they are, and longer
// ones become ">9999999 ".
AnsiString FormatScore(int32_t n)
{
    AnsiString s = IntToStr(n) + " ";
    if (Length(s) < 8) {
        while (Length(s) < 9)
            s = " " + s;
    } else if (Length(s) > 9) {
        s = ">9999999 ";
    }
    return "  " + s;
}

TScoreboardF1::TScoreboardF1(TComponent* owner)
    : TForm(owner)
{
    SetDesign(this, "ScoreboardF1", { 260, 234, 325, 560 }, "Scores");
    setBorderIcons(biMinimize | biMaximize); // no system menu, so no close box
    SetFont(this, "MS Sans Serif", -10);

    sgScores = Place<TStringGrid>(this, "sgScores", { 24, 10, 229, 227 }, TTabOrder(0));
    sgScores->setColCount(2);
    sgScores->setFixedCols(0);
    sgScores->setColWidths(0, 17);
    sgScores->setColWidths(1, 64);
    SetFont(sgScores, "Courier New", -15, 0, clBlack);
    sgScores->setScrollBars(ssVertical);

    // Visible in its design: shown as soon as its creation is done.
    OnCreate = [this](TObject* s) {
        Show();
        FormCreate(s);
    };
    OnResize = Bind(this, &TScoreboardF1::FormResize);
}

void TScoreboardF1::FormCreate(TObject*)
{
    setTop(Pairof1->Top());
    setLeft(Pairof1->Left() + Pairof1->Width());
    sgScores->setHeight(490);
    sgScores->setRowCount(19);
    sgScores->setCells(0, 0, "     Score");
    sgScores->setCells(1, 0, "     Name");
    bNextScoreRow = 1;
}

void TScoreboardF1::FormResize(TObject*)
{
    sgScores->setColWidths(0, 120);
    sgScores->setWidth(Width() - 64);
    // Column 1 takes the width left after column 0's 120 pixels and a margin, but only on a grid
    // wider than 180.
    if (sgScores->Width() > 180)
        sgScores->setColWidths(1, sgScores->Width() - 125);
    sgScores->setHeight(Height() - 80);
}

void TScoreboardF1::AddScore(int32_t Score, const AnsiString& Name)
{
    if (Name.empty())
        return;
    sgScores->setCells(0, bNextScoreRow, FormatScore(Score));
    sgScores->setCells(1, bNextScoreRow, Name);
    ++bNextScoreRow;
    if (bNextScoreRow > 18)
        bNextScoreRow = 1;
    sgScores->setCells(0, bNextScoreRow, "");
    sgScores->setCells(1, bNextScoreRow, "");
}
