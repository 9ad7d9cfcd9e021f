// Small windows of the layer for the real-window checks: one with a label, a button, a timer, the
// key events counted as the programs see them, and a button that opens a box; one for keys typed
// while a box opens or closes.
#include "vcl/Design.h"
#include "vcl/Vcl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
int busyMs = 0; // how long the type-ahead form is busy as a box opens
constexpr int kWaitMs = 400; // how long its Wait button keeps it busy

// The check waits for these lines rather than for time to pass.
void log(const AnsiString& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
} // namespace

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
    TLabel* laState;
    TButton* buPress;
    TButton* buBox;
    TTimer* Timer1;
    int ticks = 0, downs = 0, ups = 0;
};

// For the check of keys typed while a box opens or closes (typeahead_check.sh): an edit that has
// the keyboard, a letter that opens an input box, one that opens a Yes/No/Cancel box, and one that
// opens an input box whose Cancel opens a second. The program can be made busy as a box opens, as
// on a loaded machine, and a letter keeps it busy a while, so that the keys typed meanwhile are
// read together. What each box and the edit got is written out.
class TAheadForm : public TForm {
public:
    explicit TAheadForm(TComponent* owner)
        : TForm(owner)
    {
        SetBounds(60, 60, 360, 140);
        setCaption("Type-ahead check");
        // The edit has the keyboard at start: the buttons' letters need Alt there.
        eText = Place<TEdit>(this, "eText", { 10, 10, 330, 21 }, TTabOrder(0));
        eText->OnChange = [this](TObject*) { log("edit " + eText->Text()); };
        Place<TButton>(this, "buGo", { 10, 50, 100, 25 }, "&Go", TTabOrder(1))->OnClick
            = [this](TObject*) { ask("box"); };
        Place<TButton>(this, "buAsk", { 120, 50, 100, 25 }, "&Ask", TTabOrder(2))->OnClick = [](TObject*) {
            busy();
            log("answer " + IntToStr(MessageDlg("Yes, no or cancel?", mtConfirmation, mbYes | mbNo | mbCancel, 0)));
        };
        Place<TButton>(this, "buTwo", { 230, 50, 100, 25 }, "&Two", TTabOrder(3))->OnClick = [this](TObject*) {
            if (!ask("first"))
                ask("second");
        };
        Place<TButton>(this, "buWait", { 10, 85, 100, 25 }, "&Wait", TTabOrder(4))->OnClick = [](TObject*) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
            log("waited");
        };
    }

private:
    bool ask(const AnsiString& which)
    {
        busy();
        AnsiString value;
        const bool ok = InputQuery("Type ahead", "Text:", value);
        log(which + (ok ? " ok " : " cancelled ") + value);
        return ok;
    }
    static void busy() { std::this_thread::sleep_for(std::chrono::milliseconds(busyMs)); }
    TEdit* eText;
};

template <class Form> void run()
{
    Form* form = nullptr;
    Application->Initialize();
    Application->CreateForm(form);
    Application->Run();
}

// window_check: the layer's window; window_check typeahead [busy ms]: the type-ahead form.
int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "typeahead") == 0) {
        busyMs = argc > 2 ? std::atoi(argv[2]) : 0;
        run<TAheadForm>();
        return 0;
    }
    std::printf("detectable-repeat=%d\n", EnableDetectableAutoRepeat() ? 1 : 0);
    run<TCheckForm>();
    return 0;
}
