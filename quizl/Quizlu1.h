#pragma once
// Quizl, the phrase quiz: one window, TQuizlf1.
//
// Start-up (FormCreate) reads the settings file Quizlini.txt and the command-line clps into the
// question folder, question file and the fixed-file switch. Each round start chooses a question
// set (the fixed file, or one picked in the open dialog), loads it into the hidden memo
// meQuestions, deciphers it in place when it is a coded set, and checks it; ChooseAndDisplay then
// draws one right and three wrong lines as options A to D, and the answer handlers judge clicks
// and keep the score panel. About, Debug, Help and Quit make up the rest of the window's shell.
// The memo's lines are the question list; the fields below are the truth that widgets show.

#include "vcl/Vcl.h"

#include <cstdint>

// Unit variables: the clps, the question file choice, the load outcome and the round state.
extern AnsiString asClps[6];
extern uint8_t bLastClp;
extern bool boQFD;
extern AnsiString sQuestionPath;
extern AnsiString sQuestionFileName;
extern AnsiString sIniVersion;
extern uint8_t bLoadStatus;
// What choosing and loading a question file leaves in bLoadStatus.
constexpr uint8_t LoadNoFileChosen = 0; // none yet, or the open dialog was cancelled
constexpr uint8_t LoadNoRightOrWrong = 1; // no line beginning 'r', or none beginning 'w', among the first 26
constexpr uint8_t LoadReady = 3; // the set is in meQuestions
constexpr uint8_t LoadFileMissing = 4; // the question file does not exist
extern bool boFound;
extern uint8_t bWork;
extern int32_t iProblemsDone;
extern int32_t iClicksUsed;
extern char acOptKind[4];

// Sets every unit variable to its value at program start.
void InitQuizlu1();

// Restores a stored scrambled text with Quizl's fixed text key.
AnsiString UnScrambleText(const AnsiString& text);
// The scramble spec of the coded-file cipher, as stored.
extern const char* const kStoredScrambleSpec;

// Why the first lineCount lines cannot make a problem, or empty when they can: a problem needs a
// right line and three different wrong lines, and lines are addressed by one byte.
AnsiString ProblemSetFault(const TStrings& lines, int32_t lineCount);

class TQuizlf1 : public TForm {
public:
    explicit TQuizlf1(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void StartRoundClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void bAboutClick(TObject* Sender);
    void bAboutHideClick(TObject* Sender);
    void meAboutClick(TObject* Sender);
    void mOmDbug1Click(TObject* Sender);
    void mHelpClick(TObject* Sender);
    void mQuit1Click(TObject* Sender);

    void DBLabelsMakeVis();
    void DBLabelsMakeHidden();
    void FillKeyArray(const AnsiString& keyLine);
    void InitScoresEtc();
    void UpAndDispScore();
    void ChooseAndDisplay();
    void Y();
    void N();
    void HideHelps();

    TLabel* lRtWrgBkGnd;
    TLabel* lVer2;
    TLabel* lVer1;
    TLabel* lQ1;
    TLabel* lQ2;
    TLabel* lQ3;
    TLabel* lQ4;
    TLabel* lRightWrong;
    TLabel* Label1;
    TLabel* laDBa;
    TLabel* laDBb;
    TLabel* laDBc;
    TLabel* laDBd;
    TLabel* laHelp1;
    TLabel* laHelp2;
    TLabel* laHelp3;
    TLabel* laHelp4;
    TLabel* laClickRtOne;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;
    TMemo* meAbout;
    TButton* bAboutHide;
    TPanel* pScoresEtc;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* laPDone;
    TLabel* laClUsed;
    TLabel* laPerRt;
    TMemo* meQuestions;
    TMainMenu* MainMenu1;
    TMenuItem* Startround1;
    TMenuItem* mQuit1;
    TMenuItem* mOptions1;
    TMenuItem* mOmDbug1;
    TMenuItem* mAbout2;
    TMenuItem* mHelp;
    TOpenDialog* OpenDialog1;

private:
    friend struct QuizlProbe; // tests read the fields

    // The steps that build the window, one area each.
    void createMenus();
    void createHeading();
    void createOptions();
    void createAboutText();
    void createScorePanel();
    void createQuestionList();
    void createOpenDialog();

    void ChooseQuestionFile();
    void LoadQuestionFile();
    void FindCodedMarker();
    void DecodeCodedFile();
    bool HasRightAndWrong();
    void SwapKeyEntries(char a, char b, char c);
    void JudgeClick(int option);
    void ShowStatusMessage(const AnsiString& msg);

    AnsiString sWork;
    AnsiString sHelpText;
    AnsiString sQuestionFile;
    AnsiString sCodedLine;
    AnsiString sScrambleSpec;
    int32_t iLineCount = 0;
    int32_t iScanLine = 0;
    int32_t iDecodeLine = 0;
    uint8_t bIndex = 0;
    uint8_t bFactor = 0;
    uint8_t bHeld = 0;
    uint8_t bLineLen = 0;
    int32_t aiKey[256] = {};
    int32_t aiCodes[256] = {};
    double rPerCentWrong = 0;
    // A load lets pending events run between its lines; round starts and answers wait for its end.
    bool boLoading = false;
};

extern TQuizlf1* Quizlf1;
