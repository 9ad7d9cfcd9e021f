// Quizl's start-up on any settings file and command line: the settings file, its clp line, the
// command-line clps and the clps applied, through the window's real creation handler.
//
// Input: the bytes up to the first 255 are the command line, its parameters separated by 0 bytes
// (at most 8); the rest is Quizlini.txt. Without a 255 byte all of it is the settings file.
#include "QuizlFuzz.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, 255);
    std::vector<AnsiString> params;
    const uint8_t* ini = data;
    if (split != end) {
        const uint8_t* p = data;
        while (params.size() < 8) {
            const uint8_t* q = std::find(p, split, 0);
            params.emplace_back(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
            if (q == split)
                break;
            p = q + 1;
        }
        ini = split + 1;
    }
    // One window serves every input: the creation handler runs on it as on a new one, with the
    // two memos back at their design lines (it inserts into the one and loads into the other).
    static std::vector<AnsiString> aboutLines, questionLines;
    const fuzz::InPrivateFolder folder;
    if (!Quizlf1) {
        fuzz::freshQuizlRun({});
        Quizlf1 = new TQuizlf1(Application);
        aboutLines = Quizlf1->meAbout->Lines()->lines();
        questionLines = Quizlf1->meQuestions->Lines()->lines();
        testing::RunFormCreation(Quizlf1); // once first, so that Qt has opened what it keeps open
    }
    fuzz::freshQuizlRun(params);
    Quizlf1->meAbout->Lines()->Assign(aboutLines);
    Quizlf1->meQuestions->Lines()->Assign(questionLines);
    fuzz::writeInput(ini, static_cast<size_t>(end - ini), "Quizlini.txt");
    const int files = fuzz::openFileCount();
    testing::RunFormCreation(Quizlf1);
    if (fuzz::openFileCount() != files)
        std::abort(); // the settings file was left open
    // What start-up leaves must hold for the rest of the run.
    if (bLastClp > 5)
        std::abort();
    for (const AnsiString& clp : asClps)
        if (clp.size() > 35)
            std::abort();
    if (!sQuestionPath.empty() && sQuestionPath.back() != '\\')
        std::abort();
    if (Quizlf1->OpenDialog1->InitialDir != sQuestionPath)
        std::abort();
    return 0;
}
