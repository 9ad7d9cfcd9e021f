/*
 * Builds the one Sumbo window in code and runs the game through its event handlers. The
 * constructor places every control and binds the handlers. FormCreate then sets the starting state
 * and clears both score bars. buNewProbClick and buGIRClick each end in SetUpNewProblem, which
 * draws fresh operands and resets the points on offer. Timer1Timer counts those points down, and
 * CreditTeam adds what is left to the answering team's bar on Image1. The turn (bWhoseTurn), the
 * points (bPtsAvail) and the two scores are shared state, read and written by several handlers.
 */
#include "Sumbou1.h"

#include "Scrivex.h"
#include "vcl/Design.h"

TSumbof1* Sumbof1 = nullptr;

namespace {
// Sumbo's fixed text key: 20 letters and digits.
const AnsiString kTextKey = "Q7wR3tY8uK2pZ5mX9cV4";

// The stored texts, scrambled with kTextKey by tools/scramble.
const AnsiString kCopyrightLine = "ZgC-gC ^@2x>>mjIsj";
const AnsiString kCopyright1 = "jm@ude8WK VI*OEFEI}F e8(^=8Y;!e@)bX SI4F/gR(Z;&iY";
const AnsiString kCopyright2 = "ZgC-gC ^@2x>>mjIsj4F ]RfjGzeKsfO}]K-qVU>$wE|\\B-iK%VNz`O~Hd";
const AnsiString kCopyright3
    = "pgH3b;2uA&VZv\\=9GF%K7l;|hY)h;yc<#m?,I<!K7aA3h=!e;~dZv\\=9LF\"7+&Rca?yi12a<)aX#XV$@7mAv];']1vp<$RX|L8'9|"
      "wA#iB\"d32WJ(mB.q";
const AnsiString kCopyright4 = "k`83VO-^;%wN5e>{W@)77`4'tH}m?>pCzZI9EExQ}j8']Y{e<{VNO";
const AnsiString kCopyright5 = " lG$/hGiA SJCSQzQG!7EgEz$";

// A lone carriage return breaks the lines in the message boxes built below.
const AnsiString CR = "\r";

const AnsiString HelpMissingNote = "The program was supplied with a help file. That seems" + CR
    + "to be missing from your machine. Reinstall, if you want the help. If you" + CR
    + "don't have the install file, go to the author's website for a new copy." + CR
    + "You can learn the location of the website via the copyright button";

// The tests compare these laQ captions character for character, leading spaces included.
const AnsiString kMagentaAsked = "  Magenta team, what is....";
const AnsiString kCyanAsked = "  Cyan team, what is....";
} // namespace

uint8_t DrawOperandBelow(uint8_t Range, uint8_t NotA, uint8_t NotB)
{
    // Scans the whole range before drawing, so the retry loop below only starts when at least one
    // value can end it. For example, Range 2 with NotA 1 and NotB 0 leaves nothing, and the
    // function throws.
    bool possible = false;
    for (int v = 0; v < Range; ++v)
        possible = possible || (v != NotA && v != NotB);
    if (!possible)
        throw ERangeError();
    uint8_t drawn;
    // Rejection sampling: with Range 10 and two excluded digits, each draw succeeds with a chance
    // of at least 8 in 10.
    do
        drawn = static_cast<uint8_t>(Random(Range));
    while (drawn == NotA || drawn == NotB);
    return drawn;
}

TSumbof1::TSumbof1(TComponent* Owner)
    : TForm(Owner)
{
    // Design bounds: left 68, top 51, width 629, height 410. FormResize later moves controls to
    // fit the real width.
    SetDesign(this, "Sumbof1", { 68, 51, 629, 410 }, "Sumbof1");
    SetFont(this, "MS Sans Serif", -11);
    OnCreate = Bind(this, &TSumbof1::FormCreate);
    OnResize = Bind(this, &TSumbof1::FormResize);
    // These four steps create every control that FormCreate and the handlers dereference.
    createProblemArea();
    createInfoButtons();
    createScorePanel();
    createAnswerRow();
}

void TSumbof1::createProblemArea()
{
    // The prompt shows until the first new problem replaces it with a team's question.
    laQ = PlaceFixedLabel(this, "laQ", { 24, 8, 513, 33 }, "     (Teacher: Click \"New Problem\" when players ready.)");
    laQ->setColor(clActiveBorder);
    SetFont(laQ, "MS Sans Serif", -16, fsBold, clBlack);

    laQBackground = PlaceFixedLabel(this, "laQBackground", { 136, 56, 281, 121 }, "");
    laQBackground->setColor(clWhite);

    // The big white cells of the problem: centred, fixed size.
    laD1 = PlaceFixedLabel(this, "laD1", { 168, 72, 73, 89 }, "2");
    laFunction = PlaceFixedLabel(this, "laFunction", { 248, 96, 81, 49 }, "x");
    laD2 = PlaceFixedLabel(this, "laD2", { 328, 72, 89, 97 }, "2");
    for (TLabel* cell : { laD1, laFunction, laD2 }) {
        cell->setAlignment(taCenter);
        cell->setColor(clWhite);
    }
    // Negative sizes are pixel heights; the tests read them back as pixelSize 85 and 53.
    SetFont(laD1, "Times New Roman", -85, 0, clBlack);
    SetFont(laFunction, "Times New Roman", -53, 0, clBlack);
    SetFont(laD2, "Times New Roman", -85, 0, clBlack);
}

void TSumbof1::createInfoButtons()
{
    buHelp = Place<TButton>(this, "buHelp", { 503, 52, 30, 25 }, "?", TTabOrder(6));
    buHelp->OnClick = Bind(this, &TSumbof1::buHelpClick);
    buCopyright = Place<TButton>(this, "buCopyright", { 503, 84, 30, 25 }, "(c)", TTabOrder(5));
    buCopyright->OnClick = Bind(this, &TSumbof1::buCopyrightClick);

    laCopyright = Place<TLabel>(this, "laCopyright", { 16, 192, 91, 20 }, "laCopyright");
    SetFont(laCopyright, "MS Sans Serif", -16, fsBold, clBlack);
}

void TSumbof1::createScorePanel()
{
    Panel1 = Place<TPanel>(this, "Panel1", { 16, 248, 593, 73 }, TTabOrder(1));
    Panel1->setColor(clWhite);
    Label1 = PlaceFixedLabel(Panel1, "Label1", { 8, 12, 73, 13 }, "Magenta team");
    Label1->setAlignment(taCenter);
    Label1->setColor(clFuchsia);
    Label2 = PlaceFixedLabel(Panel1, "Label2", { 8, 44, 73, 13 }, "Cyan team");
    Label2->setAlignment(taCenter);
    Label2->setColor(clAqua);
    // Image1's width, 497 at design, becomes both the cleared-bar width and the shrink limit in
    // FormCreate.
    Image1 = Place<TImage>(Panel1, "Image1", { 88, 8, 497, 57 });
}

void TSumbof1::createAnswerRow()
{
    buGIR = Place<TButton>(this, "buGIR", { 16, 344, 161, 25 }, "&Got It Right and Change Team", TTabOrder(2));
    // Stays disabled until the first new problem, so no team can score before operands are on
    // show.
    buGIR->setEnabled(false);
    buGIR->OnClick = Bind(this, &TSumbof1::buGIRClick);
    buNewProb = Place<TButton>(this, "buNewProb", { 184, 344, 145, 25 }, "&New Problem, no penalty", TTabOrder(3));
    buNewProb->OnClick = Bind(this, &TSumbof1::buNewProbClick);

    Panel2 = Place<TPanel>(this, "Panel2", { 341, 335, 109, 41 }, TTabOrder(4));
    // The two radio buttons share Panel2, so they exclude each other. They only swap the sign in
    // laFunction, never the operands.
    rbMult = Place<TRadioButton>(Panel2, "rbMult", { 8, 20, 92, 17 }, "Multiplication", TTabOrder(0));
    rbMult->setChecked(true);
    rbMult->OnClick = Bind(this, &TSumbof1::rbMultClick);
    rbAdd = Place<TRadioButton>(Panel2, "rbAdd", { 8, 5, 75, 17 }, "Addition", TTabOrder(1));
    rbAdd->OnClick = Bind(this, &TSumbof1::rbAddClick);

    laPtsAvail = Place<TLabel>(this, "laPtsAvail", { 480, 344, 68, 20 }, "laPtsAvail");
    SetFont(laPtsAvail, "MS Sans Serif", -16, 0, clBlack);
    // The points on offer fall with every tick, from start-up on.
    Timer1 = MakeTimer(this, "Timer1", 20, true, &TSumbof1::Timer1Timer);

    buQuit = Place<TButton>(this, "buQuit", { 528, 344, 75, 25 }, "&Quit", TTabOrder(0));
    buQuit->OnClick = Bind(this, &TSumbof1::buQuitClick);
}

AnsiString TSumbof1::UnScrambleText(const AnsiString& Stored)
{
    return UnScramble(kTextKey, Stored);
}

void TSumbof1::ClearBothBars()
{
    // A length of 0 makes DrawTeamBar paint a white, outlined bar of full width.
    DrawTeamBar(0, 0);
    DrawTeamBar(1, 0);
}

void TSumbof1::ShrinkScores()
{
    // Clearing first matters, because DrawTeamBar paints only columns 0 to Length-1. Without it,
    // the tail of the old, longer bar would stay visible.
    ClearBothBars();
    // Integer division truncates: 498 becomes 62, and 7 becomes 0, which DrawTeamBar then shows as
    // a cleared bar.
    iMagentaScore = iMagentaScore / 8;
    DrawTeamBar(0, iMagentaScore);
    iCyanScore = iCyanScore / 8;
    DrawTeamBar(1, iCyanScore);
}

void TSumbof1::SetUpNewProblem()
{
    // The first operand only has to differ from its predecessor, so that value fills both
    // exclusions. The second must differ from its own predecessor and from the new first operand.
    // With bOperandRange 10, both are digits 0 to 9.
    bOperand1 = DrawOperandBelow(bOperandRange, bPrevOperand1, bPrevOperand1);
    bPrevOperand1 = bOperand1;
    bOperand2 = DrawOperandBelow(bOperandRange, bPrevOperand2, bOperand1);
    bPrevOperand2 = bOperand2;
    laD1->setCaption(IntToStr(bOperand1));
    laD2->setCaption(IntToStr(bOperand2));
    // Timer1Timer takes 3 per tick from here, so 15 ticks bring it to its floor of 3. The timer
    // keeps running across problems.
    bPtsAvail = 48;
}

void TSumbof1::DrawTeamBar(uint8_t Team, int32_t Length)
{
    TCanvas* canvas = Image1->Canvas();
    // Team 0 is magenta and team 1 is cyan, matching Label1 and Label2.
    canvas->Brush.Color = Team == 0 ? clFuchsia : clAqua;
    if (Length == 0) {
        canvas->Brush.Color = clWhite;
        Length = iBarFullWidth;
    }
    // Team 0 fills rows 3 to 23 and team 1 rows 32 to 52; the tests find the outline at rows
    // 29*Team+3 and 29*Team+23. A bar of length L covers columns 0 to L-1.
    canvas->Rectangle(0, 29 * Team + 3, Length, 29 * Team + 24);
}

void TSumbof1::FormCreate(TObject*)
{
    Application->setTitle("Sumbo");
    Application->setHelpFile("Sumbo.hlp");
    setCaption("Sumbo, version 23 Mar 04 (Uses Scrivex version " + ScrivexVersion() + ")");
    laCopyright->setCaption(UnScramble(kTextKey, kCopyrightLine));
    // A range of 10 gives one-digit operands.
    bOperandRange = 10;
    // With both previous operands 0, the first problem never shows a 0.
    bPrevOperand1 = 0;
    bPrevOperand2 = 0;
    laD1->setCaption("0");
    laD2->setCaption("0");
    bWhoseTurn = 0;
    // Seeds Random before any operand is drawn.
    Randomize();
    iBarFullWidth = Image1->Width();
    // CreditTeam shrinks both scores only when one goes beyond this width.
    iBarLimit = Image1->Width();
    ClearBothBars();
}

void TSumbof1::buNewProbClick(TObject*)
{
    // Starting or skipping a problem changes neither the turn nor the scores.
    buGIR->setEnabled(true);
    ShowTeamAsked();
    SetUpNewProblem();
}

void TSumbof1::buGIRClick(TObject*)
{
    // The turn passes before crediting, so the team credited is the one now off turn. If Magenta
    // (0) answers, the turn becomes 1 and the else branch credits Magenta.
    bWhoseTurn = bWhoseTurn == 0 ? 1 : 0;
    ShowTeamAsked();
    if (bWhoseTurn == 0)
        CreditTeam(1, iCyanScore); // Cyan answered
    else
        CreditTeam(0, iMagentaScore);
    SetUpNewProblem();
}

void TSumbof1::ShowTeamAsked()
{
    if (bWhoseTurn == 0) {
        laQ->setColor(clFuchsia);
        laQ->setCaption(kMagentaAsked);
    }
    if (bWhoseTurn == 1) {
        laQ->setColor(clAqua);
        laQ->setCaption(kCyanAsked);
    }
}

void TSumbof1::CreditTeam(uint8_t Team, int32_t& Score)
{
    // Score is a reference to iMagentaScore or iCyanScore, so the field itself grows.
    Score = Score + bPtsAvail;
    // Scores only grow here, so drawing over the old, shorter bar needs no clearing.
    DrawTeamBar(Team, Score);
    // The test is strict: 449 + 48 = 497 stays, but 450 + 48 = 498 shrinks both to 62 and one
    // eighth of the other.
    if (Score > iBarLimit)
        ShrinkScores();
}

void TSumbof1::Timer1Timer(TObject*)
{
    // The floor is 3: 6 drops to 3 and then stays. Before the first problem the points are 0 and
    // stay 0.
    if (bPtsAvail > 3)
        bPtsAvail = bPtsAvail - 3;
    laPtsAvail->setCaption(IntToStr(bPtsAvail));
}

void TSumbof1::rbMultClick(TObject*)
{
    laFunction->setCaption("x");
}

void TSumbof1::rbAddClick(TObject*)
{
    laFunction->setCaption("+");
}

// Only horizontal positions change. Sizes stay, and at small widths the left edges go negative. At
// the design width 629: Panel1 18, buttons 499, background 154, sign 254, laD1 178, laD2 334.
void TSumbof1::FormResize(TObject*)
{
    const int W = Width();
    Panel1->setLeft((W - Panel1->Width()) / 2);
    buHelp->setLeft(W - 130);
    buCopyright->setLeft(W - 130);
    laQBackground->setLeft((W - laQBackground->Width()) / 2 - 20);
    laFunction->setLeft(W / 2 - 60);
    laD1->setLeft(W / 2 - 136);
    laD2->setLeft(W / 2 + 20);
}

void TSumbof1::buQuitClick(TObject*)
{
    // Only Yes ends the program; No and Cancel leave the game as it was. The box opens 160 and 80
    // pixels in from the window's corner.
    if (MessageDlgPos("Are you sure you want to quit?", mtConfirmation, mbYesNoCancel, 0, Left() + 160, Top() + 80)
        == mrYes)
        Application->Terminate();
}

void TSumbof1::buHelpClick(TObject*)
{
    // The file is looked up by a relative name, so the current folder decides which file is found.
    if (FileExists("Sumbo.hlp"))
        Application->HelpCommand(HELP_CONTENTS, 0);
    else
        ShowMessagePos(HelpMissingNote, Left() + 10, Top() + 60);
}

void TSumbof1::buCopyrightClick(TObject*)
{
    // The texts are restored on every click and are not kept between clicks.
    const AnsiString t1 = UnScrambleText(kCopyright1);
    const AnsiString t2 = UnScrambleText(kCopyright2);
    const AnsiString t3 = UnScrambleText(kCopyright3);
    const AnsiString t4 = UnScrambleText(kCopyright4);
    const AnsiString t5 = UnScrambleText(kCopyright5);
    ShowMessagePos(t1 + CR + CR + t2 + CR + CR + t3 + CR + CR + t4 + CR + t5, Left() + 10, Top() + 60);
}
