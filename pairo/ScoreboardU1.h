#pragma once
// Pairo's score window: the times of cleared boards with the names typed for them, in a ring of
// 18 rows below a header row. Nothing is saved.

#include "vcl/Vcl.h"

// The score column's text: right-aligned before one trailing blank, two blanks in front.
AnsiString FormatScore(int32_t n);

class TScoreboardF1 : public TForm {
public:
    explicit TScoreboardF1(TComponent* owner);
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    // Adds nothing for an empty name.
    void AddScore(int32_t Score, const AnsiString& Name);

    TStringGrid* sgScores;

private:
    uint8_t bNextScoreRow = 0;
};

extern TScoreboardF1* ScoreboardF1;
