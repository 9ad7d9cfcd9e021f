#pragma once
// Dahz, a Morse keying trainer: any key is the Morse key.
//
// TDahzf1 is the one window. FormKeyDown and FormKeyUp only note the key's state and turn each
// press into a dit or a dah; tiMorsesTimer counts 20 ms ticks of press and pause, and when a
// pause is long enough it decodes the character (DecodeDitDah) onto the ticker Label3, trimmed
// from the left to the label's width. The widget-free pieces (the decode, the history entries,
// UnScrambleText) are plain functions so tests call them directly; the menu's handlers end the
// program, open the help file and show the About box.

#include "Morfela.h"
#include "vcl/Vcl.h"

#include <cstdint>

// The text for the symbols of one character, 1 to 6 of "." and "-": a letter, "Ch", a digit, a
// sign, the code between slashes for three codes, or "/unknown/".
AnsiString DecodeDitDah(const AnsiString& sDitDah);
// One entry of a hidden history: 9 blanks before a value below 10, 8 before a larger one.
AnsiString HistoryEntry(uint16_t value);
// A history longer than 40 characters keeps its last 40.
AnsiString CutHistory(const AnsiString& history);
// Restores a stored text with the program's own key.
AnsiString UnScrambleText(const AnsiString& scrambled);

class TDahzf1 : public TForm {
public:
    explicit TDahzf1(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void tiMorsesTimer(TObject* Sender);
    void miQuit1Click(TObject* Sender);
    void miHelpHelp1Click(TObject* Sender);
    void miHelpMorsetolearnfirst1Click(TObject* Sender);
    void miHelpTblofMorseClick(TObject* Sender);
    void miHelpAbout1Click(TObject* Sender);

    TLabel* Label3;
    TLabel* laPrevDitDah;
    TShape* shOnOff;
    TLabel* laDitDah;
    TLabel* Label2;
    TLabel* Label1;
    TTimer* tiMorses;
    TMainMenu* MainMenu1;
    TMenuItem* miQuit1;
    TMenuItem* miHelp1;
    TMenuItem* miHelpHelp1;
    TMenuItem* miHelpMorsetolearnfirst1;
    TMenuItem* miHelpTblofMorse;
    TMenuItem* miHelpAbout1;

private:
    // The constructor's steps.
    void createDisplay();
    void createMenus();

    uint16_t wKeyDownTicks = 0;
    uint16_t wKeyUpTicks = 0;
    bool boKeyUp = true;
    bool boDownSeen = false;
    bool boCharPending = false;
    AnsiString sWork;
    AnsiString sDitDah;
    uint8_t bDahAfter = 2;
    uint8_t bCharGap = 12;
    uint8_t bWordGap = 26;
    int32_t iMaxTickerWidth = 0;
};

extern TDahzf1* Dahzf1;
