/*
 * Runs the picture quiz: a window whose folder and file lists pick the *.bmp pictures, and whose
 * three buttons offer the right answer and two others. A question comes from New Question or from
 * a right click. ChooseOne first checks that the folder gives enough answers, then loads a random
 * picture and has SetUpAnswerButtonsEtc lay out the captions, drawing again until the answer
 * differs from sPrevAnswer. The handlers share sAnswer, sPrevAnswer and iImagesAvail, and
 * FileListBox1Change keeps the count current. The answer draws are free functions that need no
 * window.
 */
#include "Piktou1.h"

#include "vcl/Design.h"

#include <algorithm>
#include <set>

// Filled in by Application->CreateForm(Piktof1).
TPiktof1* Piktof1 = nullptr;

namespace {
// The one refusal text ChooseOne shows when a folder cannot make a question.
const AnsiString kNeedMoreImages = "You need to be in a directory with more images";

const std::vector<AnsiString> kCopyrightNote = {
    "Pikto, the picture quiz",
    "(c) the Classroom Programs team",
    "",
    "Written by the Classroom Programs team.",
    "Made by the Classroom Programs team.",
    "For the pupils of any school: free to copy",
    "and to use in the classroom or at home.",
};

// Draws names until one gives an answer that none of `taken` is.
AnsiString DrawOtherAnswer(const std::vector<AnsiString>& names, std::initializer_list<AnsiString> taken)
{
    // Takes the answer of a name at a random index; the loop ends only once the names give some
    // answer outside `taken`.
    AnsiString w;
    do
        w = AnswerOf(names[static_cast<size_t>(Random(static_cast<int32_t>(names.size())))]);
    while (std::find(taken.begin(), taken.end(), w) != taken.end());
    return w;
}
} // namespace

AnsiString AnswerOf(const AnsiString& fileName)
{
    // Copy counts from 1: for "Circle.bmp", length 10, it keeps characters 1 to 6, "Circle". The
    // last four characters go whatever they are.
    return Copy(fileName, 1, Length(fileName) - 4);
}

int DifferentAnswers(const std::vector<AnsiString>& names)
{
    // The set keeps each answer once and compares letter case, so "a.bmp" and "a.BMP" give one
    // answer but "a.bmp" and "A.bmp" give two.
    std::set<AnsiString> answers;
    for (const auto& n : names)
        answers.insert(AnswerOf(n));
    return static_cast<int>(answers.size());
}

std::array<AnsiString, 3> DrawAnswerCaptions(const std::vector<AnsiString>& names, const AnsiString& answer)
{
    // W1 is drawn to differ from the right answer, and W2 from both, so the three captions differ.
    AnsiString W1 = DrawOtherAnswer(names, { answer });
    AnsiString W2 = DrawOtherAnswer(names, { answer, W1 });
    // Four chance exchanges among the three places move the right answer, so any position can end
    // up holding it.
    AnsiString S = answer;
    // A draw of exactly one half makes no exchange.
    if (Random() > 0.5)
        std::swap(S, W1);
    if (Random() > 0.5)
        std::swap(S, W2);
    if (Random() > 0.5)
        std::swap(W1, W2);
    if (Random() > 0.5)
        std::swap(S, W2);
    return { S, W1, W2 };
}

TPiktof1::TPiktof1(TComponent* owner)
    : TForm(owner)
{
    // Bounds are left, top, width and height: the window opens at 200,108 and is 453 by 472.
    SetDesign(this, "Piktof1", { 200, 108, 453, 472 }, "Piktof1");
    SetFont(this, "System", -11, fsBold, clBlack);
    // FormCreate hides the note and reads the file list, so it relies on the controls the three
    // steps below create.
    OnCreate = Bind(this, &TPiktof1::FormCreate);
    createPictureArea();
    createFolderArea();
    createCopyrightNote();
}

void TPiktof1::createPictureArea()
{
    Image1 = Place<TImage>(this, "Image1", { 8, 8, 425, 273 });
    Image1->setCenter(true);
    Image1->setStretch(false);
    BitBtn1 = Place<TBitBtn>(this, "BitBtn1", { 8, 288, 140, 28 }, "BitBtn1", TTabOrder(6));
    BitBtn2 = Place<TBitBtn>(this, "BitBtn2", { 152, 288, 140, 28 }, "BitBtn2", TTabOrder(7));
    BitBtn3 = Place<TBitBtn>(this, "BitBtn3", { 296, 288, 140, 28 }, "BitBtn3", TTabOrder(8));
    // The buttons stay off until ChooseOne accepts a folder. All three share one handler, which
    // tells them apart by Sender.
    for (TBitBtn* b : { BitBtn1, BitBtn2, BitBtn3 }) {
        b->setEnabled(false);
        b->OnClick = Bind(this, &TPiktof1::buAllAnsClick);
    }
}

// The strip under the answers: a new question, the folders, the count of pictures, the note's
// button and the pictures of the folder.
void TPiktof1::createFolderArea()
{
    buNewQ = Place<TButton>(this, "buNewQ", { 272, 328, 121, 33 }, "New Question", TTabOrder(0));
    buNewQ->OnClick = Bind(this, &TPiktof1::buNewQClick);
    DirectoryListBox1 = Place<TDirectoryListBox>(this, "DirectoryListBox1", { 8, 328, 201, 113 }, TTabOrder(2));
    DirectoryListBox1->OnChange = Bind(this, &TPiktof1::DirectoryListBox1Change);
    laAvailImages = PlaceFixedLabel(this, "laAvailImages", { 288, 368, 137, 13 }, "laAvailImages");
    Button1 = Place<TButton>(this, "Button1", { 216, 368, 65, 17 }, "(c) info", TTabOrder(5));
    Button1->OnClick = Bind(this, &TPiktof1::Button1Click);
    FileListBox1 = Place<TFileListBox>(this, "FileListBox1", { 240, 392, 185, 49 }, TTabOrder(1));
    // The mask also lists names such as "Dog.BMP", which is why AnswerOf drops the extension by
    // length and not by matching it.
    FileListBox1->setMask("*.bmp");
    FileListBox1->OnChange = Bind(this, &TPiktof1::FileListBox1Change);
}

void TPiktof1::createCopyrightNote()
{
    meCopyright = Place<TMemo>(this, "meCopyright", { 64, 48, 313, 185 }, TTabOrder(3));
    meCopyright->setReadOnly(true);
    meCopyright->Lines()->Assign(kCopyrightNote);
    buCopyrightOK = Place<TButton>(this, "buCopyrightOK", { 168, 192, 105, 33 }, "Okay", TTabOrder(4));
    buCopyrightOK->OnClick = Bind(this, &TPiktof1::buCopyrightOKClick);
}

void TPiktof1::FormCreate(TObject*)
{
    sPrevAnswer = "";
    meCopyright->Hide();
    buCopyrightOK->Hide();
    // Asking for the names reads the folder, and FileListBox1Change sets the count label.
    iImagesAvail = FileListBox1->Items()->Count();
    // Seeds the random draws so that questions vary between runs.
    Randomize();
}

void TPiktof1::DirectoryListBox1Change(TObject*)
{
    // Pointing the file list at the new folder refreshes its names, and its OnChange then updates
    // the count. The question and captions on screen stay until the next draw.
    FileListBox1->setDirectory(DirectoryListBox1->Directory());
}

void TPiktof1::FileListBox1Change(TObject*)
{
    // ChooseOne's check and its Random range both use this count, so it must follow the list.
    iImagesAvail = FileListBox1->Items()->Count();
    laAvailImages->setCaption("Available images: " + IntToStr(iImagesAvail));
}

void TPiktof1::buNewQClick(TObject*)
{
    // Remembering the answer on screen makes ChooseOne draw a different one.
    sPrevAnswer = sAnswer;
    ChooseOne();
}

void TPiktof1::ChooseOne()
{
    const std::vector<AnsiString>& names = FileListBox1->Items()->lines();
    // Names that differ in letter case only ("a.bmp", "a.BMP") give one answer; a folder with
    // fewer than three answers could never fill the buttons.
    if (iImagesAvail < 4 || DifferentAnswers(names) < 3) {
        // A refusal disables the buttons but leaves the picture, the captions and sAnswer as they
        // were.
        BitBtn1->setEnabled(false);
        BitBtn2->setEnabled(false);
        BitBtn3->setEnabled(false);
        ShowMessage(kNeedMoreImages);
        return;
    }
    // The buttons are enabled before the load, so they stay on if LoadFromFile fails.
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    do {
        // Each pass draws a fresh picture. With three or more answers a pass with another answer
        // can always come: for answers a, b, c, d and previous b, any draw but b's ends the loop.
        const int32_t i = Random(iImagesAvail);
        sWork = FileListBox1->Items()->Strings(i);
        // If this load throws, the loop is left before sAnswer and the captions change, so the
        // question on screen stays.
        Image1->Picture()->LoadFromFile(sWork);
        sAnswer = AnswerOf(sWork);
        // Captions are laid out on every pass, even on those the loop then rejects.
        SetUpAnswerButtonsEtc();
    } while (sAnswer == sPrevAnswer);
}

void TPiktof1::SetUpAnswerButtonsEtc()
{
    // The list is read at each draw, so the wrong answers come from the folder shown now.
    const auto captions = DrawAnswerCaptions(FileListBox1->Items()->lines(), sAnswer);
    sWork = captions[0];
    BitBtn1->setCaption(sWork);
    BitBtn2->setCaption(captions[1]);
    BitBtn3->setCaption(captions[2]);
    // Resetting the colour clears any red that a wrong click left.
    for (TBitBtn* b : { BitBtn1, BitBtn2, BitBtn3 })
        b->Font()->setColor(clBtnText);
}

void TPiktof1::buAllAnsClick(TObject* Sender)
{
    // Only the three answer buttons are bound here, and any other sender is ignored.
    auto* clicked = dynamic_cast<TBitBtn*>(Sender);
    if (!clicked)
        return;
    sWork = clicked->Caption();
    // A right click works like New Question: this answer becomes the previous one and a new
    // picture is drawn.
    if (sWork == sAnswer) {
        sPrevAnswer = sAnswer;
        ChooseOne();
    } else {
        // A wrong click marks only that button; the answer and the other captions stay.
        clicked->Font()->setColor(clRed);
    }
}

void TPiktof1::Button1Click(TObject*)
{
    meCopyright->Show();
    buCopyrightOK->Show();
}

void TPiktof1::buCopyrightOKClick(TObject*)
{
    meCopyright->Hide();
    buCopyrightOK->Hide();
}
