#pragma once
// Verbo, the word game: one window for one to eight players who share a rack of weighted random
// letters, take letters into their hands and score by the words they make.
//
// TVerbof1 holds the whole game in its fields. Player entry fills the names; "Done Entering
// Players" seeds the generator (or keeps a synchronized game's seed), flips the coin and starts
// the first game. From then on the rack buttons, "&Make Word" and "&Draw New Letters" are the
// three actions of a turn; NextTurn passes the turn and ends a game once a winning score has
// been reached and the round is complete. The board is not made of controls: FormPaint and the
// row drawing write it on the window's canvas from the fields, so a paint at any moment (also
// while a box is open) shows the state as it stands.
//
// The pieces with no widget in them (the letter table and its draw, the quota table, the word
// match, the score, the winner, the board texts) are the free functions of namespace verbo.

#include "vcl/Vcl.h"

#include <array>
#include <cstdint>

namespace verbo {

constexpr int kLetterCount = 27; // a to z and the blank "*"
// Draw weights and values of a to z, then the blank.
extern const std::array<uint8_t, kLetterCount> kLetterWeights;
extern const std::array<uint8_t, kLetterCount> kLetterValues;

// The letter-table entry (1 to 27) that a draw r from 0 to the weights' total less one yields:
// r loses each weight in turn until it is zero or less.
int LetterEntryForDraw(int32_t r, const std::array<uint8_t, kLetterCount>& weights);
// The letter of an entry: a to z for 1 to 26, "*" for 27.
char LetterOfEntry(int entry);

// Rack changes each player may make in a game of the given number of players (1 to 8).
uint8_t ChangeQuota(int players);

// Position of the first occurrence in hand of word's index-th character (1-based), 0 if none.
int32_t FindLetterInHand(const AnsiString& word, int32_t index, const AnsiString& hand);

// The score after an accepted word: letters used times their total, less letters left times
// the hand's new value; never below 0.
int32_t ScoreAfterWord(int32_t score, int32_t wordCount, int32_t wordTotal, int32_t lettersLeft, int32_t handValue);

// The earliest of the players 0 to last with the highest score.
int WinnerOf(const int32_t* scores, int last);

// Each letter followed by a blank when there are fewer than 10; 10 or more unchanged.
AnsiString SpaceOutLetters(const AnsiString& hand);
// "l(d)" for each letter and its value digit, each followed by a blank up to 10 letters.
AnsiString LettersWithValues(const AnsiString& letters, const AnsiString& digits);

// The help box's text.
AnsiString HelpText();

} // namespace verbo

class TVerbof1 : public TForm {
public:
    explicit TVerbof1(TComponent* owner);

    void FormCreate(TObject* Sender);
    void buQuitClick(TObject* Sender);
    void eEnterPlayerKeyPress(TObject* Sender, char& Key);
    void buDonePlayerEntryClick(TObject* Sender);
    void FormPaint(TObject* Sender);
    void buLetterButtonClick(TObject* Sender);
    void eEnterPlayerChange(TObject* Sender);
    void buMakeWordClick(TObject* Sender);
    void buNewLettersClick(TObject* Sender);
    void buHelpClick(TObject* Sender);
    void buDeletePlayerClick(TObject* Sender);
    void buSyncdGameClick(TObject* Sender);

    TLabel* laLets;
    TLabel* laLetVals;
    TLabel* laPlayerEntryTxt;
    TLabel* laMessages;
    std::array<TLabel*, 15> LaV {};
    TLabel* laReminder;
    TLabel* laToWinTxt;
    TLabel* laChanges;
    TButton* buQuit;
    TEdit* eEnterPlayer;
    TButton* buDonePlayerEntry;
    TButton* buDeletePlayer;
    TButton* buMakeWord;
    TButton* buNewLetters;
    std::array<TButton*, 15> buL {};
    TButton* buHelp;
    TButton* buSyncdGame;

private:
    friend struct VerboProbe; // the tests' view of the fields

    // The steps that build the window from its design, one area each.
    void createCommandRow();
    void createRack();
    void createMessageLine();
    void createPlayerEntry();

    AnsiString UnScrambleText(const AnsiString& stored);

    void InitNewGame();
    void DealRack();
    void DrawOneLetter();
    void ShowRack();
    void TakeLetterAt(int32_t position, AnsiString& letters, AnsiString& digits);
    void StartGame();
    void ResetToFirstPlayer();
    uint8_t NextTurn();
    void AnnounceTurn(uint8_t player);

    int32_t FindLetterInHand(const AnsiString& word, int32_t index, const AnsiString& hand);

    void DrawAllRows();
    void DrawCell(uint8_t column, const AnsiString& text, uint8_t row);
    void DrawPlayerRow(uint8_t row);
    AnsiString LettersWithValues(const AnsiString& letters, const AnsiString& digits);
    void UpdateLetterButtons(const AnsiString& letters, const AnsiString& digits);

    uint16_t wRealWordAnswer = 0;
    char cPickedLetter = 0;
    char cPickedValue = 0;
    bool boQueryOK = false;
    bool boWinningScoreReached = false;
    bool boPlayerEntered = false;
    bool boSyncdGame = false;
    std::array<uint8_t, verbo::kLetterCount> abLetterWeights {};
    std::array<uint8_t, verbo::kLetterCount> abLetterValues {};
    AnsiString sTemp;
    AnsiString sHandCopy;
    AnsiString sRackLets;
    AnsiString sRackLetVals;
    uint8_t bCurPlayer = 0;
    uint8_t bLastPlayer = 0;
    uint8_t bRackSize = 0;
    uint8_t bWeightTotal = 0;
    // A player may go on taking letters without limit, so the hand's value and the totals of
    // one action are kept wide: nothing wraps where a byte would.
    int32_t bWordTotal = 0;
    int32_t bWordCount = 0;
    uint8_t bMaxPlayers = 0;
    uint8_t bHeadingFontSize = 0;
    uint8_t bRowFontSize = 0;
    int32_t iValCode = 0;
    int32_t iScoreToWin = 0;
    std::array<AnsiString, 9> asPlayerNames;
    std::array<AnsiString, 9> asPlayerLetters;
    std::array<AnsiString, 9> asPlayerLetterVals;
    std::array<uint8_t, 9> abChangesLeft {};
    std::array<int32_t, 9> abHandValue {};
    std::array<int32_t, 9> aiScores {};
    int32_t iRowTop = 0;
    int32_t iLeftMargin = 0;
    int32_t iRowHeight = 0;
    std::array<int32_t, 6> aiColumnX {};
    int32_t iHeadingTop = 0;
    int32_t iSyncNumber = 0;
};

extern TVerbof1* Verbof1;
