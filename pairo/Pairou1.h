#pragma once
// Pairo's main window: two one-column grids, the left halves of the pairs in file order and the
// right halves shuffled; the user clicks a word and its counterpart.

#include "vcl/Vcl.h"

#include <array>

class TPairof1 : public TForm {
public:
    explicit TPairof1(TComponent* owner);

    void FormCreate(TObject* Sender);
    void sgClick(TObject* Sender);
    void buQuitClick(TObject* Sender);
    void buHelpClick(TObject* Sender);
    void buCopyrightClick(TObject* Sender);
    void buGoClick(TObject* Sender);
    void sgKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void buAboutClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void tiAntiRandomClickTimer(TObject* Sender);

    TStringGrid* sgLeft;
    TStringGrid* sgRight;
    TMemo* meFile;
    TLabel* laCopyright1;
    TMainMenu* MainMenu1;
    TMenuItem* mmStart;
    TMenuItem* Copyright1;
    TMenuItem* mmAbout1;
    TMenuItem* Help1;
    TMenuItem* mmQuit1;
    TTimer* Timer1;
    TLabel* laTimeTaken;
    TLabel* laTmp;
    TLabel* laTmp2;
    TLabel* Label1;
    TLabel* Label2;
    TTimer* tiAntiRandomClick;
    TLabel* laExplainTimeOut;

    // The value of an abMatchRow entry once its right row has been matched: no row has it.
    static constexpr uint8_t MatchedMark = 254;

private:
    friend class TestPairo;

    // The constructor's steps, one area of the window each.
    void createMenus();
    void createHeading();
    void createBoard();
    void createFooter();

    void StartRound();
    void ShuffleRight();
    bool PutPairInRow(AnsiString Line, uint8_t Row);
    AnsiString SecondsSinceStart(TDateTime Start);
    bool IsPair(int32_t LeftRow, int32_t RightRow);
    AnsiString UnScrambleText(const AnsiString& Text);

    AnsiString sDataFileName;
    AnsiString sMsg1, sMsg2, sMsg3, sMsg4, sMsg5, sMsg6;
    uint16_t wLoadErr = 0;
    uint8_t bWrongInRow = 0;
    uint8_t bPairsDone = 0;
    bool boPenaltyOn = false;
    uint8_t bTmp = 0;
    uint8_t bLastRow = 0;
    AnsiString sTmp;
    AnsiString sSecondsText;
    int32_t iLeftRow = 0;
    int32_t iRightRow = 0;
    std::array<uint8_t, 18> abMatchRow {};
    TextFile tfDataFile;
    TDateTime dtStartTime = 0;
    bool boPairPut = false;
    bool boRoundStarted = false;
    bool boLastClickLeft = false;
};

extern TPairof1* Pairof1;

// The maker's web address, shown under the grids.
extern const char* const PairoWebAddress;
