/*
 * Pairo, the match-pairs exercise.
 *
 * PairoMain creates the main window TPairof1 (this unit), whose creation starts the first round,
 * then the score window TScoreboardF1 (ScoreboardU1) at its right edge. A round takes its pairs
 * from a plain data file, or from a coded one through LoadCodedFile (Keyrank) into the hidden
 * memo meFile, or keeps the six built-in pairs; ShuffleRight mixes the right column and keeps
 * abMatchRow naming, for each right row, the left row of its counterpart. sgClick tests the two
 * selections against abMatchRow, runs the random-click penalty on tiAntiRandomClick, and at a
 * cleared board hands the seconds and a name to the score window. The copyright box restores its
 * paragraphs through UnScrambleText (Scrivex).
 */
#include "Pairou1.h"

#include "Keyrank.h"
#include "ScoreboardU1.h"
#include "Scrivex.h"
#include "vcl/Design.h"

TPairof1* Pairof1 = nullptr;

const char* const PairoWebAddress = "www.pairo-classroom.example.org";

namespace {
const char CR = '\r';
constexpr int kMaxPairs = 17; // the grids' rows

// The copyright paragraphs, stored scrambled with Pairo's text key.
const char* const kCopyrightText1 = "Bxlc<m{jX|0eLj}3Z,#x0v2)hIUtG`yKBxlc<mslM\"0gF&";
const char* const kCopyrightText2 = "F|dT5S%jX'\"nR_}BW7dh.g2ZH**ZFwz>W|ojLb\"vI/1^?kB";
const char* const kCopyrightText3 = ";,#T<[wjX1*i;w#;q/dc?O!kR90[RY#Eq#l_1{";
const char* const kCopyrightText4 = "B$hR@S2g:-4t<l4;`7x_0Vse@~%!Rl$3W,kV?m*`M\"@^Gk44W$sp.\\vvB.4t7Y)-q}l]2a@";
const char* const kCopyrightText5 = "@|zdLO![X(&lR[$<[|v+Le*nf*\"^EgA/^xvd?]\"df~9V@h!1 'uXXm#X@~@E4a'; ";

struct BuiltInPair {
    const char* left;
    const char* right;
};
const BuiltInPair kBuiltInPairs[6] = {
    { "red", "rouge" },
    { "cheese", "fromage" },
    { "thank you", "merci" },
    { "green", "vert" },
    { "yes", "oui" },
    { "no", "non" },
};
} // namespace

TPairof1::TPairof1(TComponent* owner)
    : TForm(owner)
{
    SetDesign(this, "Pairof1", { 15, 67, 419, 560 }, "Pairof1");
    SetFont(this, "MS Sans Serif", -10);
    OnCreate = Bind(this, &TPairof1::FormCreate);
    // A click on the window's background is judged as a click on the board.
    OnClick = Bind(this, &TPairof1::sgClick);
    createMenus();
    createHeading();
    createBoard();
    createFooter();
}

void TPairof1::createMenus()
{
    MainMenu1 = new TMainMenu(this);
    mmStart = MakeMenuItem(this, "mmStart", "&Start round", &TPairof1::buGoClick);
    Copyright1 = MakeMenuItem(this, "Copyright1", "&Copyright", &TPairof1::buCopyrightClick);
    mmAbout1 = MakeMenuItem(this, "mmAbout1", "&About", &TPairof1::buAboutClick);
    Help1 = MakeMenuItem(this, "Help1", "&Help", &TPairof1::buHelpClick);
    mmQuit1 = MakeMenuItem(this, "mmQuit1", "&Quit", &TPairof1::buQuitClick);
    for (TMenuItem* item : { mmStart, Copyright1, mmAbout1, Help1, mmQuit1 })
        MainMenu1->Add(item);
    setMenu(MainMenu1);
}

// The copyright line, and the time taken at its right.
void TPairof1::createHeading()
{
    laCopyright1 = Place<TLabel>(this, "laCopyright1", { 20, 11, 224, 13 }, "Copyright (c) 2005 the Pairo authors");
    laTimeTaken = Place<TLabel>(this, "laTimeTaken", { 272, 12, 62, 13 }, "laTimeTaken");
}

// The two columns of the pairs, the clock of the time taken and the random-click penalty.
void TPairof1::createBoard()
{
    sgLeft = Place<TStringGrid>(this, "sgLeft", { 32, 72, 152, 396 }, TTabOrder(0));
    sgRight = Place<TStringGrid>(this, "sgRight", { 202, 72, 152, 396 }, TTabOrder(1));
    for (TStringGrid* grid : { sgLeft, sgRight }) {
        grid->setColCount(1);
        grid->setFixedCols(0);
        grid->setFixedRows(0);
        grid->setRowCount(15);
        grid->setDefaultColWidth(136);
        grid->OnClick = Bind(this, &TPairof1::sgClick);
        grid->OnKeyDown = Bind(this, &TPairof1::sgKeyDown);
    }
    Timer1 = MakeTimer(this, "Timer1", 450, true, &TPairof1::Timer1Timer);
    tiAntiRandomClick = MakeTimer(this, "tiAntiRandomClick", 1500, false, &TPairof1::tiAntiRandomClickTimer);
}

// Under the board: the memo that holds a coded data file's lines (made invisible at creation),
// the welcome and penalty line, and the hidden labels that trace the clicks.
void TPairof1::createFooter()
{
    meFile = Place<TMemo>(this, "meFile", { 308, 448, 57, 49 }, TTabOrder(2));
    meFile->Lines()->Add("meIniFile");
    laExplainTimeOut = PlaceFixedLabel(
        this, "laExplainTimeOut", { 12, 480, 349, 13 }, AnsiString("Welcome to Pairo from ") + PairoWebAddress);
    laExplainTimeOut->setAlignment(taCenter);
    laTmp = Place<TLabel>(this, "laTmp", { 32, 492, 29, 13 }, "laTmp");
    laTmp2 = Place<TLabel>(this, "laTmp2", { 132, 492, 35, 13 }, "laTmp2");
    Label1 = Place<TLabel>(this, "Label1", { 220, 492, 32, 13 }, "Label1");
    Label2 = Place<TLabel>(this, "Label2", { 288, 492, 32, 13 }, "Label2");
    for (TLabel* trace : { laTmp, laTmp2, Label1, Label2 })
        trace->setVisible(false);
}

void TPairof1::FormCreate(TObject*)
{
    boPenaltyOn = false;
    laTimeTaken->setCaption("");
    Timer1->setEnabled(false);
    tiAntiRandomClick->setEnabled(false);
    dtStartTime = Now();
    sgLeft->setRowCount(17);
    sgRight->setRowCount(17);
    sgLeft->setDefaultColWidth(sgLeft->Width() - 4);
    sgRight->setDefaultColWidth(sgRight->Width() - 4);
    Application->setHelpFile("Pairo.hlp");
    Application->setTitle("Pairo");
    setCaption("Pairo, Match Pairs. Version 9 Nov 05");
    meFile->setWordWrap(false);
    meFile->setTabStop(false);
    meFile->setWidth(0);
    meFile->setHeight(0);
    StartRound();
}

void TPairof1::buGoClick(TObject*)
{
    StartRound();
}

void TPairof1::StartRound()
{
    int rowCounter = 0;
    // One data line into the next row; lines beyond the grids' 17 rows are ignored.
    auto takeLine = [this, &rowCounter](const AnsiString& line) {
        if (rowCounter >= kMaxPairs)
            return;
        sTmp = line;
        boPairPut = PutPairInRow(sTmp, static_cast<uint8_t>(rowCounter));
        if (boPairPut)
            ++rowCounter;
    };
    auto PlainRoad = [&] {
        AssignFile(tfDataFile, sDataFileName);
        Reset(tfDataFile);
        try {
            for (int i = 0; i < 3; ++i)
                ReadLn(tfDataFile, sTmp);
            while (!Eof(tfDataFile)) {
                AnsiString line;
                ReadLn(tfDataFile, line);
                takeLine(line);
            }
        } catch (...) {
            CloseFile(tfDataFile);
            throw;
        }
        CloseFile(tfDataFile);
        bLastRow = static_cast<uint8_t>(rowCounter - 1);
    };
    auto CodedRoad = [&] {
        LoadCodedFile(meFile, sDataFileName, wLoadErr);
        if (wLoadErr != 0) {
            ShowMessage("There was some problem loading the data. Report Err: 2005oct9");
            Application->Terminate();
        }
        for (int i = 0; i < 3; ++i)
            meFile->Lines()->Delete(0);
        for (int i = 0; i < meFile->Lines()->Count(); ++i)
            takeLine(meFile->Lines()->Strings(i));
        bLastRow = static_cast<uint8_t>(rowCounter - 1);
    };

    bWrongInRow = 0;
    bPairsDone = 0;
    laTimeTaken->setCaption("");
    Timer1->setEnabled(false);
    dtStartTime = Now();
    for (size_t i = 0; i < abMatchRow.size(); ++i)
        abMatchRow[i] = static_cast<uint8_t>(i);
    iLeftRow = 0;
    iRightRow = 0;
    for (int r = 0; r < 6; ++r) {
        sgLeft->setCells(0, r, kBuiltInPairs[r].left);
        sgRight->setCells(0, r, kBuiltInPairs[r].right);
    }
    bLastRow = 5;
    sDataFileName = "PairoDefault.bin";
    if (ParamCount() >= 1)
        sDataFileName = ParamStr(1);
    const int n = Length(sDataFileName);
    const AnsiString ext = UpperCase(n < 4 ? sDataFileName : Copy(sDataFileName, n - 3, 4));
    if (ext != ".TXT" && ext != ".BIN") {
        ShowMessage("Prgm is hard coded to require data files named *.txt or *.bin");
        Application->Terminate();
    } else if (!FileExists(sDataFileName)) {
        ShowMessage("No file named " + sDataFileName + " was found.");
    } else if (ext == ".TXT") {
        PlainRoad();
    } else {
        CodedRoad();
    }
    ShuffleRight();
    sgLeft->setSelection({ 0, 0, 0, 0 });
    sgRight->setSelection({ 0, 0, 0, 0 });
    boRoundStarted = false;
}

bool TPairof1::PutPairInRow(AnsiString Line, uint8_t Row)
{
    Line = Trim(Line);
    if (Line.empty())
        return false;
    // A first backslash beyond what 8 bits can hold is outside the format: such a line is shown
    // as one without a backslash.
    const int at = Pos("\\", Line);
    bTmp = at > 255 ? 0 : static_cast<uint8_t>(at);
    if (bTmp == 0) {
        sgLeft->setCells(0, Row, "BAD DATA");
        sgRight->setCells(0, Row, "MISSING \\");
    } else {
        sgLeft->setCells(0, Row, Copy(Line, 1, bTmp - 1));
        sgRight->setCells(0, Row, Copy(Line, bTmp + 1, Length(Line)));
    }
    return true;
}

void TPairof1::ShuffleRight()
{
    Randomize();
    // bLastRow wraps to 255 for a round of no pairs; the count wraps back to 0.
    const uint8_t pairs = static_cast<uint8_t>(bLastRow + 1);
    if (pairs < 6) {
        ShowMessage("You must have more pairs. Program will end.");
        Application->Terminate();
        return;
    }
    for (int n = 0; n < 11; ++n) {
        uint8_t b = 0, c = 0;
        do {
            b = static_cast<uint8_t>(Random(bLastRow + 1));
            c = static_cast<uint8_t>(Random(bLastRow + 1));
        } while (b == c);
        sTmp = sgRight->Cells(0, b);
        sgRight->setCells(0, b, sgRight->Cells(0, c));
        sgRight->setCells(0, c, sTmp);
        bTmp = abMatchRow[b];
        abMatchRow[b] = abMatchRow[c];
        abMatchRow[c] = bTmp;
    }
}

AnsiString TPairof1::SecondsSinceStart(TDateTime Start)
{
    return IntToStr(Round((Now() - Start) * 24 * 60 * 60));
}

bool TPairof1::IsPair(int32_t LeftRow, int32_t RightRow)
{
    if (RightRow < 0 || RightRow >= static_cast<int32_t>(abMatchRow.size()))
        return false;
    if (abMatchRow[static_cast<size_t>(RightRow)] != LeftRow)
        return false;
    abMatchRow[static_cast<size_t>(RightRow)] = MatchedMark;
    return true;
}

void TPairof1::sgClick(TObject* Sender)
{
    bool boColChanged = false;
    Timer1->setEnabled(true);
    if (!boRoundStarted) {
        dtStartTime = Now();
        boColChanged = false;
        boLastClickLeft = Sender != sgRight;
    }
    // A click on the window's background counts as one in the left column.
    if (Sender == sgRight)
        boColChanged = boLastClickLeft;
    else
        boColChanged = !boLastClickLeft;
    laTmp->setCaption(boColChanged ? "ColChanged" : "Col NOT Changed");
    laTmp2->setCaption(Sender == sgRight ? "Clicked right" : "Clicked left");
    boRoundStarted = true;
    iRightRow = sgRight->Selection().Top;
    iLeftRow = sgLeft->Selection().Top;
    TStringGrid* other = Sender == sgLeft ? sgRight : sgLeft;
    const int32_t startRow = Sender == sgLeft ? iRightRow : iLeftRow;

    if (!boPenaltyOn && IsPair(iLeftRow, iRightRow)) {
        bWrongInRow = 0;
        ++bPairsDone;
        sgLeft->setCells(0, iLeftRow, "");
        sgRight->setCells(0, iRightRow, "");
        bool cleared = true;
        for (int r = 0; r <= bLastRow; ++r)
            if (!other->Cells(0, r).empty())
                cleared = false;
        if (cleared) {
            sSecondsText = SecondsSinceStart(dtStartTime);
            ShowMessage("Congratulations! You cleared the board in " + sSecondsText + " seconds.");
            sTmp = "";
            sTmp = InputBox("Score", "Name? Or leave blank to avoid going on table.", sTmp);
            if (ScoreboardF1)
                ScoreboardF1->AddScore(StrToInt(sSecondsText), sTmp);
        } else {
            // A word is left in rows 0 to bLastRow, so one pass round the column finds it.
            int32_t row = startRow;
            for (int step = 0; step <= bLastRow + 1; ++step) {
                ++row;
                if (row > bLastRow)
                    row = 0;
                if (!other->Cells(0, row).empty())
                    break;
            }
            other->setSelection({ 0, row, 0, row });
        }
    } else {
        if (!boColChanged)
            ++bWrongInRow;
        if (bWrongInRow > 1 && bPairsDone > 3) {
            laExplainTimeOut->setCaption("There are time penalties for random clicking");
            tiAntiRandomClick->setInterval(bWrongInRow * 750 + 500);
            if (tiAntiRandomClick->Interval() > 3500)
                tiAntiRandomClick->setInterval(3500);
            tiAntiRandomClick->setEnabled(true);
            boPenaltyOn = true;
            setCursor(crHourGlass);
            sgLeft->setCursor(crHourGlass);
            sgRight->setCursor(crHourGlass);
        }
    }
    boLastClickLeft = Sender != sgRight;
    Label1->setCaption("Done:" + IntToStr(bPairsDone));
    Label2->setCaption("WIR:" + IntToStr(bWrongInRow));
}

void TPairof1::Timer1Timer(TObject*)
{
    laTimeTaken->setCaption("Seconds taken so far: " + SecondsSinceStart(dtStartTime));
}

void TPairof1::tiAntiRandomClickTimer(TObject*)
{
    boPenaltyOn = false;
    tiAntiRandomClick->setEnabled(false);
    laExplainTimeOut->setCaption(PairoWebAddress);
    setCursor(crDefault);
    sgLeft->setCursor(crDefault);
    sgRight->setCursor(crDefault);
}

void TPairof1::sgKeyDown(TObject*, uint16_t& Key, TShiftState)
{
    if (Key == VK_DOWN || Key == VK_UP) {
        ShowMessage("That key has been disabled for the duration of the exercise.");
        Key = 0;
    }
}

AnsiString TPairof1::UnScrambleText(const AnsiString& Text)
{
    return UnScramble("Kq7#pLm2vX9@tRw4", Text);
}

void TPairof1::buCopyrightClick(TObject*)
{
    sMsg1 = UnScrambleText(kCopyrightText1);
    sMsg2 = UnScrambleText(kCopyrightText2);
    sMsg3 = UnScrambleText(kCopyrightText3);
    sMsg4 = UnScrambleText(kCopyrightText4);
    sMsg5 = UnScrambleText(kCopyrightText5);
    ShowMessagePos(sMsg1 + CR + CR + sMsg2 + CR + CR + sMsg3 + CR + CR + sMsg4 + CR + sMsg5, Left() + 10, Top() + 60);
}

void TPairof1::buAboutClick(TObject*)
{
    sMsg1 = AnsiString("Reporting the Pairo version is likely to be sufficient,") + CR;
    const AnsiString second = AnsiString("if you need to contact the author for help.") + CR + CR;
    sMsg2 = AnsiString("      Pairo version: 9 Nov 05") + CR + CR;
    sMsg3 = AnsiString("Scoreboard version: 30b Sept 04") + CR;
    sMsg4 = "Scrivex version " + ScrivexVersion() + CR;
    sMsg6 = "Pairo is copyright (c) 2005 the Pairo authors.";
    ShowMessage(sMsg1 + second + sMsg2 + sMsg3 + sMsg4 + CR + sMsg6);
}

void TPairof1::buHelpClick(TObject*)
{
    if (FileExists("Pairo.hlp")) {
        Application->HelpCommand(HELP_CONTENTS, 0);
        return;
    }
    sMsg1 = "The program was supplied with a help file. That seems";
    sMsg2 = "to be missing from your machine. Reinstall, if you want the help. If you";
    sMsg3 = "don't have the install file, go to the author's website for a new copy.";
    sMsg4 = "You can learn the location of the website via the copyright button";
    ShowMessagePos(sMsg1 + CR + sMsg2 + CR + sMsg3 + CR + sMsg4, Left() + 10, Top() + 60);
}

void TPairof1::buQuitClick(TObject*)
{
    Application->Terminate();
}
