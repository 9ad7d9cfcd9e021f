#include "Sumbou1.h"

#include "Scrivex.h"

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

const AnsiString CR = "\r";

const AnsiString HelpMissingNote = "The program was supplied with a help file. That seems" + CR
    + "to be missing from your machine. Reinstall, if you want the help. If you" + CR
    + "don't have the install file, go to the author's website for a new copy." + CR
    + "You can learn the location of the website via the copyright button";

const AnsiString kMagentaAsked = "  Magenta team, what is....";
const AnsiString kCyanAsked = "  Cyan team, what is....";

void SetFont(TControl* c, const AnsiString& name, int pixels, TFontStyles style, TColor color)
{
    c->Font()->setName(name);
    c->Font()->setHeight(-pixels);
    c->Font()->setStyle(style);
    c->Font()->setColor(color);
}

// A label fitted to its caption, or (autoSize false) kept at its design size.
TLabel* MakeLabel(TWinControl* parent, const AnsiString& name, const AnsiString& caption, int left, int top, int width,
    int height, bool autoSize)
{
    auto* l = new TLabel(parent);
    l->setName(name);
    l->setAutoSize(autoSize);
    l->SetBounds(left, top, width, height);
    l->setCaption(caption);
    return l;
}

TButton* MakeButton(TWinControl* parent, const AnsiString& name, const AnsiString& caption, int left, int top,
    int width, int height, int tabOrder)
{
    auto* b = new TButton(parent);
    b->setName(name);
    b->SetBounds(left, top, width, height);
    b->setCaption(caption);
    b->setTabOrder(tabOrder);
    return b;
}

// The big white cells of the problem: centred, fixed size.
void MakeProblemCell(TLabel* l, int pixels)
{
    l->setAlignment(taCenter);
    l->setColor(clWhite);
    SetFont(l, "Times New Roman", pixels, 0, clBlack);
}
} // namespace

uint8_t DrawOperandBelow(uint8_t Range, uint8_t NotA, uint8_t NotB)
{
    bool possible = false;
    for (int v = 0; v < Range; ++v)
        possible = possible || (v != NotA && v != NotB);
    if (!possible)
        throw ERangeError();
    uint8_t drawn;
    do
        drawn = static_cast<uint8_t>(Random(Range));
    while (drawn == NotA || drawn == NotB);
    return drawn;
}

TSumbof1::TSumbof1(TComponent* Owner)
    : TForm(Owner)
{
    setName("Sumbof1");
    SetBounds(68, 51, 629, 410);
    setCaption("Sumbof1");
    SetFont(this, "MS Sans Serif", 11, 0, clWindowText);

    laQ = MakeLabel(this, "laQ", "     (Teacher: Click \"New Problem\" when players ready.)", 24, 8, 513, 33, false);
    laQ->setColor(clActiveBorder);
    SetFont(laQ, "MS Sans Serif", 16, fsBold, clBlack);

    laQBackground = MakeLabel(this, "laQBackground", "", 136, 56, 281, 121, false);
    laQBackground->setColor(clWhite);

    laD1 = MakeLabel(this, "laD1", "2", 168, 72, 73, 89, false);
    MakeProblemCell(laD1, 85);
    laFunction = MakeLabel(this, "laFunction", "x", 248, 96, 81, 49, false);
    MakeProblemCell(laFunction, 53);
    laD2 = MakeLabel(this, "laD2", "2", 328, 72, 89, 97, false);
    MakeProblemCell(laD2, 85);

    buHelp = MakeButton(this, "buHelp", "?", 503, 52, 30, 25, 6);
    buCopyright = MakeButton(this, "buCopyright", "(c)", 503, 84, 30, 25, 5);

    laCopyright = MakeLabel(this, "laCopyright", "laCopyright", 16, 192, 91, 20, true);
    SetFont(laCopyright, "MS Sans Serif", 16, fsBold, clBlack);

    Panel1 = new TPanel(this);
    Panel1->setName("Panel1");
    Panel1->SetBounds(16, 248, 593, 73);
    Panel1->setColor(clWhite);
    Panel1->setTabOrder(1);
    Label1 = MakeLabel(Panel1, "Label1", "Magenta team", 8, 12, 73, 13, false);
    Label1->setAlignment(taCenter);
    Label1->setColor(clFuchsia);
    Label2 = MakeLabel(Panel1, "Label2", "Cyan team", 8, 44, 73, 13, false);
    Label2->setAlignment(taCenter);
    Label2->setColor(clAqua);
    Image1 = new TImage(Panel1);
    Image1->setName("Image1");
    Image1->SetBounds(88, 8, 497, 57);

    buGIR = MakeButton(this, "buGIR", "&Got It Right and Change Team", 16, 344, 161, 25, 2);
    buGIR->setEnabled(false);
    buNewProb = MakeButton(this, "buNewProb", "&New Problem, no penalty", 184, 344, 145, 25, 3);

    Panel2 = new TPanel(this);
    Panel2->setName("Panel2");
    Panel2->SetBounds(341, 335, 109, 41);
    Panel2->setTabOrder(4);
    rbMult = new TRadioButton(Panel2);
    rbMult->setName("rbMult");
    rbMult->SetBounds(8, 20, 92, 17);
    rbMult->setCaption("Multiplication");
    rbMult->setChecked(true);
    rbMult->setTabOrder(0);
    rbAdd = new TRadioButton(Panel2);
    rbAdd->setName("rbAdd");
    rbAdd->SetBounds(8, 5, 75, 17);
    rbAdd->setCaption("Addition");
    rbAdd->setTabOrder(1);

    laPtsAvail = MakeLabel(this, "laPtsAvail", "laPtsAvail", 480, 344, 68, 20, true);
    SetFont(laPtsAvail, "MS Sans Serif", 16, 0, clBlack);

    buQuit = MakeButton(this, "buQuit", "&Quit", 528, 344, 75, 25, 0);

    Timer1 = new TTimer(this);
    Timer1->setInterval(20);
    Timer1->setEnabled(true);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    buHelp->OnClick = [this](TObject* s) { buHelpClick(s); };
    buCopyright->OnClick = [this](TObject* s) { buCopyrightClick(s); };
    buGIR->OnClick = [this](TObject* s) { buGIRClick(s); };
    buNewProb->OnClick = [this](TObject* s) { buNewProbClick(s); };
    rbMult->OnClick = [this](TObject* s) { rbMultClick(s); };
    rbAdd->OnClick = [this](TObject* s) { rbAddClick(s); };
    buQuit->OnClick = [this](TObject* s) { buQuitClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

AnsiString TSumbof1::UnScrambleText(const AnsiString& Stored)
{
    return UnScramble(kTextKey, Stored);
}

void TSumbof1::ClearBothBars()
{
    DrawTeamBar(0, 0);
    DrawTeamBar(1, 0);
}

void TSumbof1::ShrinkScores()
{
    ClearBothBars();
    iMagentaScore = iMagentaScore / 8;
    DrawTeamBar(0, iMagentaScore);
    iCyanScore = iCyanScore / 8;
    DrawTeamBar(1, iCyanScore);
}

void TSumbof1::SetUpNewProblem()
{
    bOperand1 = DrawOperandBelow(bOperandRange, bPrevOperand1, bPrevOperand1);
    bPrevOperand1 = bOperand1;
    bOperand2 = DrawOperandBelow(bOperandRange, bPrevOperand2, bOperand1);
    bPrevOperand2 = bOperand2;
    laD1->setCaption(IntToStr(bOperand1));
    laD2->setCaption(IntToStr(bOperand2));
    bPtsAvail = 48;
}

void TSumbof1::DrawTeamBar(uint8_t Team, int32_t Length)
{
    TCanvas* canvas = Image1->Canvas();
    canvas->Brush.Color = Team == 0 ? clFuchsia : clAqua;
    if (Length == 0) {
        canvas->Brush.Color = clWhite;
        Length = iBarFullWidth;
    }
    canvas->Rectangle(0, 29 * Team + 3, Length, 29 * Team + 24);
}

void TSumbof1::FormCreate(TObject*)
{
    Application->setTitle("Sumbo");
    Application->setHelpFile("Sumbo.hlp");
    setCaption("Sumbo, version 23 Mar 04 (Uses Scrivex version " + ScrivexVersion() + ")");
    laCopyright->setCaption(UnScramble(kTextKey, kCopyrightLine));
    bOperandRange = 10;
    bPrevOperand1 = 0;
    bPrevOperand2 = 0;
    laD1->setCaption("0");
    laD2->setCaption("0");
    bWhoseTurn = 0;
    Randomize();
    iBarFullWidth = Image1->Width();
    iBarLimit = Image1->Width();
    ClearBothBars();
}

void TSumbof1::buNewProbClick(TObject*)
{
    buGIR->setEnabled(true);
    ShowTeamAsked();
    SetUpNewProblem();
}

void TSumbof1::buGIRClick(TObject*)
{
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
    Score = Score + bPtsAvail;
    DrawTeamBar(Team, Score);
    if (Score > iBarLimit)
        ShrinkScores();
}

void TSumbof1::Timer1Timer(TObject*)
{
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
    if (MessageDlgPos("Are you sure you want to quit?", mtConfirmation, mbYesNoCancel, 0, Left() + 160, Top() + 80)
        == mrYes)
        Application->Terminate();
}

void TSumbof1::buHelpClick(TObject*)
{
    if (FileExists("Sumbo.hlp"))
        Application->HelpCommand(HELP_CONTENTS, 0);
    else
        ShowMessagePos(HelpMissingNote, Left() + 10, Top() + 60);
}

void TSumbof1::buCopyrightClick(TObject*)
{
    const AnsiString t1 = UnScrambleText(kCopyright1);
    const AnsiString t2 = UnScrambleText(kCopyright2);
    const AnsiString t3 = UnScrambleText(kCopyright3);
    const AnsiString t4 = UnScrambleText(kCopyright4);
    const AnsiString t5 = UnScrambleText(kCopyright5);
    ShowMessagePos(t1 + CR + CR + t2 + CR + CR + t3 + CR + CR + t4 + CR + t5, Left() + 10, Top() + 60);
}
