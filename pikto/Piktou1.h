#pragma once
/*
 * Pikto, the picture quiz. TPiktof1 is the one window: a folder list and a file list of the
 * folder's *.bmp files, a picture, three answer buttons and a copyright note. "New Question" (or
 * a right answer) runs ChooseOne, which loads a random picture of the list and has
 * SetUpAnswerButtonsEtc put its name and two other names of the folder on the buttons; a wrong
 * answer turns its button's caption red. The draws of the answers are plain functions below, so
 * tests call them without a window.
 */

#include "vcl/Vcl.h"

#include <array>
#include <vector>

// The answer a picture file gives: its name less its last four characters (the ".bmp").
AnsiString AnswerOf(const AnsiString& fileName);

// How many different answers the names give. A question needs three, or the draws of the
// wrong answers could never end.
int DifferentAnswers(const std::vector<AnsiString>& names);

// The captions of the three answer buttons, left to right: two wrong answers drawn from the
// names, and the right one, shuffled by four exchanges of chance. The names must give at least
// three different answers, one of them `answer`.
std::array<AnsiString, 3> DrawAnswerCaptions(const std::vector<AnsiString>& names, const AnsiString& answer);

class TPiktof1 : public TForm {
public:
    explicit TPiktof1(TComponent* owner);

    void FormCreate(TObject* Sender);
    void DirectoryListBox1Change(TObject* Sender);
    void FileListBox1Change(TObject* Sender);
    void buNewQClick(TObject* Sender);
    void buAllAnsClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void buCopyrightOKClick(TObject* Sender);

    TImage* Image1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn3;
    TButton* buNewQ;
    TDirectoryListBox* DirectoryListBox1;
    TLabel* laAvailImages;
    TButton* Button1;
    TFileListBox* FileListBox1;
    TMemo* meCopyright;
    TButton* buCopyrightOK;

private:
    friend class TestPikto;
    // The steps that build the window from its design.
    void createPictureArea();
    void createFolderArea();
    void createCopyrightNote();

    void ChooseOne();
    void SetUpAnswerButtonsEtc();

    int32_t iImagesAvail = 0;
    AnsiString sWork;
    AnsiString sAnswer;
    AnsiString sPrevAnswer;
};

extern TPiktof1* Piktof1;
