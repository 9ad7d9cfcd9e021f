// Pairo's plain data-file road: a round started on a .txt file of any content, then played
// pair by pair to a cleared board, with the first left word typed as the name for the score
// window. The grids, the match table and the score window must stay sound throughout.
#include "FuzzMain.h"
#include "Pairou1.h"
#include "ScoreboardU1.h"
#include "testing/Testing.h"

#include <cstdlib>

// The window's inspection hook, as its tests use it.
class TestPairo {
public:
    static void check(TPairof1* f)
    {
        if (f->sgLeft->RowCount() != 17 || f->sgRight->RowCount() != 17)
            std::abort();
        if (Application->Terminated())
            return; // too few pairs: the program ends, nothing is shuffled
        const int last = f->bLastRow;
        if (last < 5 || last > 16)
            std::abort();
        bool seen[18] = {};
        for (int r = 0; r < 18; ++r) {
            const int left = f->abMatchRow[size_t(r)];
            if (r > last ? left != r : (left > last || seen[left]))
                std::abort();
            seen[left] = true;
        }
        fuzz::answerInputWith(f->sgLeft->Cells(0, 0));
        testing::fireTimer(f->Timer1);
        for (int left = 0; left <= last; ++left) {
            int right = 0;
            while (f->abMatchRow[size_t(right)] != left)
                ++right;
            // The grids' own click path; columns alternate, so no click counts as a miss.
            if (f->sgLeft->Row() != left) {
                f->sgRight->clickCell(0, right);
                f->sgLeft->clickCell(0, left);
            } else {
                f->sgRight->clickCell(0, right);
            }
            if (f->abMatchRow[size_t(right)] != TPairof1::MatchedMark)
                std::abort();
        }
        if (f->bPairsDone != last + 1 || f->boPenaltyOn)
            std::abort();
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    static const AnsiString path = fuzz::writeInput(nullptr, 0, "pairs.txt");
    SetCommandLine(std::vector<AnsiString> { "pairo", path });
    if (!Pairof1) {
        Application->CreateForm(Pairof1);
        Application->CreateForm(ScoreboardF1);
        ScoreboardF1->Hide(); // hidden windows paint nothing, which keeps the runs fast
    }
    testing::ClearApplication(); // a round that asked to end: the next input starts afresh
    fuzz::writeInput(data, size, "pairs.txt");
    testing::clickMenu(Pairof1->mmStart);
    TestPairo::check(Pairof1);
    if (!ScoreboardF1 || ScoreboardF1->sgScores->RowCount() != 19)
        std::abort();
    Application->ProcessMessages(); // the grids take their texts, deferred deletions run
    return 0;
}
