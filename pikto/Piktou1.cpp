#include "Piktou1.h"

#include <algorithm>
#include <set>

TPiktof1* Piktof1 = nullptr;

namespace {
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
    AnsiString w;
    do
        w = AnswerOf(names[static_cast<size_t>(Random(static_cast<int32_t>(names.size())))]);
    while (std::find(taken.begin(), taken.end(), w) != taken.end());
    return w;
}
} // namespace

AnsiString AnswerOf(const AnsiString& fileName)
{
    return Copy(fileName, 1, Length(fileName) - 4);
}

int DifferentAnswers(const std::vector<AnsiString>& names)
{
    std::set<AnsiString> answers;
    for (const auto& n : names)
        answers.insert(AnswerOf(n));
    return static_cast<int>(answers.size());
}

std::array<AnsiString, 3> DrawAnswerCaptions(const std::vector<AnsiString>& names, const AnsiString& answer)
{
    AnsiString W1 = DrawOtherAnswer(names, { answer });
    AnsiString W2 = DrawOtherAnswer(names, { answer, W1 });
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
    setName("Piktof1");
    SetBounds(200, 108, 453, 472);
    setCaption("Piktof1");
    Font()->setName("System");
    Font()->setHeight(-11);
    Font()->setStyle(fsBold);
    Font()->setColor(clBlack);
    OnCreate = [this](TObject* s) { FormCreate(s); };

    Image1 = new TImage(this);
    Image1->setName("Image1");
    Image1->SetBounds(8, 8, 425, 273);
    Image1->setCenter(true);
    Image1->setStretch(false);

    TBitBtn** answerButtons[] = { &BitBtn1, &BitBtn2, &BitBtn3 };
    for (int k = 0; k < 3; ++k) {
        TBitBtn* b = new TBitBtn(this);
        b->setName("BitBtn" + IntToStr(k + 1));
        b->SetBounds(8 + 144 * k, 288, 140, 28);
        b->setCaption("BitBtn" + IntToStr(k + 1));
        b->setEnabled(false);
        b->OnClick = [this](TObject* s) { buAllAnsClick(s); };
        *answerButtons[k] = b;
    }

    buNewQ = new TButton(this);
    buNewQ->setName("buNewQ");
    buNewQ->SetBounds(272, 328, 121, 33);
    buNewQ->setCaption("New Question");
    buNewQ->OnClick = [this](TObject* s) { buNewQClick(s); };

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setName("DirectoryListBox1");
    DirectoryListBox1->SetBounds(8, 328, 201, 113);
    DirectoryListBox1->OnChange = [this](TObject* s) { DirectoryListBox1Change(s); };

    laAvailImages = new TLabel(this);
    laAvailImages->setName("laAvailImages");
    laAvailImages->setAutoSize(false);
    laAvailImages->SetBounds(288, 368, 137, 13);
    laAvailImages->setCaption("laAvailImages");

    Button1 = new TButton(this);
    Button1->setName("Button1");
    Button1->SetBounds(216, 368, 65, 17);
    Button1->setCaption("(c) info");
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };

    FileListBox1 = new TFileListBox(this);
    FileListBox1->setName("FileListBox1");
    FileListBox1->SetBounds(240, 392, 185, 49);
    FileListBox1->setMask("*.bmp");
    FileListBox1->OnChange = [this](TObject* s) { FileListBox1Change(s); };

    meCopyright = new TMemo(this);
    meCopyright->setName("meCopyright");
    meCopyright->SetBounds(64, 48, 313, 185);
    meCopyright->setReadOnly(true);
    meCopyright->Lines()->Assign(kCopyrightNote);

    buCopyrightOK = new TButton(this);
    buCopyrightOK->setName("buCopyrightOK");
    buCopyrightOK->SetBounds(168, 192, 105, 33);
    buCopyrightOK->setCaption("Okay");
    buCopyrightOK->OnClick = [this](TObject* s) { buCopyrightOKClick(s); };

    buNewQ->setTabOrder(0);
    FileListBox1->setTabOrder(1);
    DirectoryListBox1->setTabOrder(2);
    meCopyright->setTabOrder(3);
    buCopyrightOK->setTabOrder(4);
    Button1->setTabOrder(5);
    BitBtn1->setTabOrder(6);
    BitBtn2->setTabOrder(7);
    BitBtn3->setTabOrder(8);
}

void TPiktof1::FormCreate(TObject*)
{
    sPrevAnswer = "";
    meCopyright->Hide();
    buCopyrightOK->Hide();
    // Asking for the names reads the folder, and FileListBox1Change sets the count label.
    iImagesAvail = FileListBox1->Items()->Count();
    Randomize();
}

void TPiktof1::DirectoryListBox1Change(TObject*)
{
    FileListBox1->setDirectory(DirectoryListBox1->Directory());
}

void TPiktof1::FileListBox1Change(TObject*)
{
    iImagesAvail = FileListBox1->Items()->Count();
    laAvailImages->setCaption("Available images: " + IntToStr(iImagesAvail));
}

void TPiktof1::buNewQClick(TObject*)
{
    sPrevAnswer = sAnswer;
    ChooseOne();
}

void TPiktof1::ChooseOne()
{
    const std::vector<AnsiString>& names = FileListBox1->Items()->lines();
    // Names that differ in letter case only ("a.bmp", "a.BMP") give one answer; a folder with
    // fewer than three answers could never fill the buttons.
    if (iImagesAvail < 4 || DifferentAnswers(names) < 3) {
        BitBtn1->setEnabled(false);
        BitBtn2->setEnabled(false);
        BitBtn3->setEnabled(false);
        ShowMessage(kNeedMoreImages);
        return;
    }
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    do {
        const int32_t i = Random(iImagesAvail);
        sWork = FileListBox1->Items()->Strings(i);
        Image1->Picture()->LoadFromFile(sWork);
        sAnswer = AnswerOf(sWork);
        SetUpAnswerButtonsEtc();
    } while (sAnswer == sPrevAnswer);
}

void TPiktof1::SetUpAnswerButtonsEtc()
{
    const auto captions = DrawAnswerCaptions(FileListBox1->Items()->lines(), sAnswer);
    sWork = captions[0];
    BitBtn1->setCaption(sWork);
    BitBtn2->setCaption(captions[1]);
    BitBtn3->setCaption(captions[2]);
    for (TBitBtn* b : { BitBtn1, BitBtn2, BitBtn3 })
        b->Font()->setColor(clBtnText);
}

void TPiktof1::buAllAnsClick(TObject* Sender)
{
    auto* clicked = dynamic_cast<TBitBtn*>(Sender);
    if (!clicked)
        return;
    sWork = clicked->Caption();
    if (sWork == sAnswer) {
        sPrevAnswer = sAnswer;
        ChooseOne();
    } else {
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
