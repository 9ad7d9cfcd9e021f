// A small window of the layer for the real-window check: a label, a button, a timer, the key
// events counted as the programs see them, and a button that opens a box.
#include "vcl/Vcl.h"

#include <cstdio>

class TCheckForm : public TForm {
public:
    explicit TCheckForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(40, 40, 320, 160);
        setCaption("Layer check");
        laState = new TLabel(this);
        laState->SetBounds(20, 10, 200, 13);
        laState->setCaption("Waiting");
        buPress = new TButton(this);
        buPress->SetBounds(20, 40, 100, 25);
        buPress->setCaption("&Press me");
        buBox = new TButton(this);
        buBox->SetBounds(140, 40, 100, 25);
        buBox->setCaption("&Box");
        Timer1 = new TTimer(this);
        Timer1->setInterval(20);
        buPress->OnClick = [this](TObject*) {
            laState->setCaption("Clicked after " + IntToStr(ticks) + " ticks");
            std::printf("clicked ticks=%d\n", ticks);
            std::fflush(stdout);
        };
        buBox->OnClick = [](TObject*) { Application->MessageBox("Closed with Return", "Box check", MB_OK); };
        // The check waits for these lines rather than for time to pass.
        Timer1->OnTimer = [this](TObject*) {
            if (++ticks == 1)
                log("ticking");
        };
        // The button has the keyboard: the first control at start, and clicked.
        buPress->OnKeyDown = [this](TObject*, uint16_t&, TShiftState) { log("key down " + IntToStr(++downs)); };
        buPress->OnKeyUp = [this](TObject*, uint16_t&, TShiftState) {
            std::printf("keys downs=%d ups=%d\n", downs, ++ups);
            std::fflush(stdout);
        };
    }
    static void log(const AnsiString& line)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    TLabel* laState;
    TButton* buPress;
    TButton* buBox;
    TTimer* Timer1;
    int ticks = 0, downs = 0, ups = 0;
};

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    std::printf("detectable-repeat=%d\n", EnableDetectableAutoRepeat() ? 1 : 0);
    TCheckForm* form = nullptr;
    Application->Initialize();
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
