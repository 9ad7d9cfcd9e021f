#pragma once
// Sumbo, a mental-arithmetic contest for a class in two teams, Magenta (0) and Cyan (1).
//
// TSumbof1 is the one window. SetUpNewProblem draws two different one-digit operands; the
// teacher judges the spoken answer and presses "Got It Right and Change Team" (buGIRClick), which
// credits the team on turn with the points still available and passes the turn, or "New Problem,
// no penalty" (buNewProbClick), which keeps turn and scores. Timer1 lowers the points every
// 20 ms. Each score is a bar on Image1 (DrawTeamBar); when one outgrows the image both shrink
// to an eighth (ShrinkScores). The stored copyright texts are restored through Scrivex's
// UnScramble with Sumbo's own key. SumboMain creates the window and runs the message loop.

#include "vcl/Vcl.h"

#include <cstdint>

// A number below Range that differs from NotA and from NotB, drawn again and again until it
// does. Raises ERangeError when no number below Range qualifies, so the draw cannot go on forever.
uint8_t DrawOperandBelow(uint8_t Range, uint8_t NotA, uint8_t NotB);

class TSumbof1 : public TForm {
public:
    explicit TSumbof1(TComponent* Owner);

    // Controls, in the design's order.
    TLabel* laQ;
    TLabel* laQBackground;
    TLabel* laD1;
    TLabel* laFunction;
    TLabel* laD2;
    TButton* buHelp;
    TButton* buCopyright;
    TLabel* laCopyright;
    TPanel* Panel1;
    TLabel* Label1;
    TLabel* Label2;
    TImage* Image1;
    TButton* buGIR;
    TButton* buNewProb;
    TPanel* Panel2;
    TRadioButton* rbMult;
    TRadioButton* rbAdd;
    TLabel* laPtsAvail;
    TButton* buQuit;
    TTimer* Timer1;

    AnsiString UnScrambleText(const AnsiString& Stored);
    void ClearBothBars();
    void ShrinkScores();
    void SetUpNewProblem();
    void DrawTeamBar(uint8_t Team, int32_t Length);

    void FormCreate(TObject* Sender);
    void buNewProbClick(TObject* Sender);
    void buGIRClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void rbMultClick(TObject* Sender);
    void rbAddClick(TObject* Sender);
    void FormResize(TObject* Sender);
    void buQuitClick(TObject* Sender);
    void buHelpClick(TObject* Sender);
    void buCopyrightClick(TObject* Sender);

private:
    // The constructor's steps, one area of the window each.
    void createProblemArea();
    void createInfoButtons();
    void createScorePanel();
    void createAnswerRow();

    // laQ names the team on turn, in its colour.
    void ShowTeamAsked();
    // The team that answered gains the points available; both shrink when its bar outgrows.
    void CreditTeam(uint8_t Team, int32_t& Score);

    friend class TestSumbo; // the tests read and preset the scores

    uint8_t bOperandRange = 0;
    uint8_t bOperand1 = 0;
    uint8_t bOperand2 = 0;
    uint8_t bPrevOperand1 = 0;
    uint8_t bPrevOperand2 = 0;
    uint8_t bWhoseTurn = 0;
    uint8_t bPtsAvail = 0;
    int32_t iBarLimit = 0;
    int32_t iBarFullWidth = 0;
    int32_t iMagentaScore = 0;
    int32_t iCyanScore = 0;
};

extern TSumbof1* Sumbof1;
