// Quizl's question files: any file chosen at a round start is loaded, scanned for the coded-file
// marker, deciphered when it is coded and checked for right and wrong lines; then problems are
// drawn from what was loaded and the answers are clicked, right and wrong.
//
// Input: two bytes of random seed, two bytes that give eight clicks (two bits each, option A to
// D), then the question file. One window serves every input, as one run serves many round starts;
// it stays hidden, so that the events handled between the lines of a load are not paints.
#include "QuizlFuzz.h"

#include <cstdlib>
#include <set>

struct QuizlProbe {
    static int32_t lineCount(const TQuizlf1* f) { return f->iLineCount; }
};

namespace {
// A problem drawn from the list: one right and three different wrong lines, each shown as its
// phrase; nothing is drawn from a list that cannot make one.
void checkProblem(const TQuizlf1* f, const std::vector<AnsiString>& before)
{
    const TStrings& lines = *const_cast<TQuizlf1*>(f)->meQuestions->Lines();
    const TLabel* ids[] = { f->laDBa, f->laDBb, f->laDBc, f->laDBd };
    const TLabel* phrases[] = { f->lQ1, f->lQ2, f->lQ3, f->lQ4 };
    if (!ProblemSetFault(lines, QuizlProbe::lineCount(f)).empty()) {
        for (int k = 0; k < 4; ++k)
            if (ids[k]->Caption() != before[static_cast<size_t>(k)])
                std::abort();
        return;
    }
    std::set<AnsiString> seen;
    int rights = 0;
    for (int k = 0; k < 4; ++k) {
        const AnsiString id = ids[k]->Caption();
        seen.insert(id);
        const AnsiString line = lines.Strings(std::atoi(id.c_str()));
        if (line.empty() || line[0] != acOptKind[k] || (line[0] != 'r' && line[0] != 'w'))
            std::abort();
        rights += line[0] == 'r';
        const AnsiString text = line.substr(1);
        if (phrases[k]->Caption() != text.substr(0, text.find('|')))
            std::abort();
    }
    if (rights != 1 || seen.size() != 4)
        std::abort();
}

std::vector<AnsiString> shownIds(const TQuizlf1* f)
{
    return { f->laDBa->Caption(), f->laDBb->Caption(), f->laDBc->Caption(), f->laDBd->Caption() };
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const fuzz::InPrivateFolder folder;
    if (!Quizlf1) {
        fuzz::freshQuizlRun({});
        Application->CreateForm(Quizlf1);
        // A first round on a set that serves, so that Qt has opened what it keeps open.
        const char warmUp[] = "rRight|why\r\nwWrong 1\r\nwWrong 2|why\r\nwWrong 3\r\n";
        fuzz::answerOpenWith(
            fuzz::writeInput(reinterpret_cast<const uint8_t*>(warmUp), sizeof warmUp - 1, "QuizlQ1x.TXT"));
        Dispatch([] { Quizlf1->StartRoundClick(Quizlf1->Startround1); });
    }
    TQuizlf1* f = Quizlf1;
    fuzz::answerOpenWith(fuzz::writeInput(data + 4, size - 4, "QuizlQ1x.TXT"));
    for (char& kind : acOptKind)
        kind = 0;
    RandSeed = static_cast<uint32_t>(data[0] | data[1] << 8);
    const int files = fuzz::openFileCount();
    std::vector<AnsiString> before = shownIds(f);
    Dispatch([f] { f->StartRoundClick(f->Startround1); });
    if (fuzz::openFileCount() != files)
        std::abort(); // the question file was left open
    if (bLoadStatus == LoadReady)
        checkProblem(f, before);
    // More problems in a row from what was loaded, whatever its status.
    for (int n = 0; n < 2; ++n) {
        before = shownIds(f);
        Dispatch([f] { f->ChooseAndDisplay(); });
        checkProblem(f, before);
    }
    TButton* buttons[] = { f->Button1, f->Button2, f->Button3, f->Button4 };
    const unsigned clicks = data[2] | data[3] << 8;
    for (int c = 0; c < 8; ++c) {
        TButton* b = buttons[(clicks >> (2 * c)) & 3];
        const bool right = acOptKind[(clicks >> (2 * c)) & 3] == 'r';
        before = shownIds(f);
        Dispatch([b] { b->OnClick(b); });
        if (right)
            checkProblem(f, before);
    }
    return 0;
}
