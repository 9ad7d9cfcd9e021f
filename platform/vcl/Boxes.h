#pragma once
// The modal boxes: message, confirmation and input boxes and the open dialog, all shown through
// one replaceable box host.

#include "vcl/Controls.h"

#include <optional>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
                         mbAll = 128, mbHelp = 256;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel;
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
              mrAll = 8;
// The classic message-box flags and answers.
constexpr int MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_RETRYCANCEL = 5,
              MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class BoxKind { Message, Dialog, Input, Open, Error };

struct BoxRequest {
    BoxKind kind = BoxKind::Message;
    AnsiString caption;
    AnsiString text; // the message, or an input box's prompt
    std::optional<QPoint> position; // top-left corner on the screen; none: centred
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons = mbOK; // the buttons offered, as mb* flags
    AnsiString value; // an input box's starting text; an open dialog's file name
    AnsiString filter, initialDir, defaultExt;
    uint32_t options = 0;
};

struct BoxReply {
    int result = mrCancel; // mr* of the button chosen
    AnsiString text; // the text typed or the file chosen
};

// Shows every modal box. The real host uses Qt dialogs; tests put in a scripted one.
class BoxHost {
public:
    virtual ~BoxHost() = default;
    virtual BoxReply show(const BoxRequest& request) = 0;
    // A box opened after a terminate request: closed at once, as if cancelled.
    virtual void closedUnseen(const BoxRequest&) { }
};
void SetBoxHost(BoxHost* host); // nullptr: the real host again
BoxHost* CurrentBoxHost();
BoxReply ShowBox(const BoxRequest& request);

void ShowMessage(const AnsiString& msg);
void ShowMessagePos(const AnsiString& msg, int x, int y);
int MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
int MessageDlgPos(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y);
// At most 255 characters; Value changes only on OK.
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
// The typed text on OK, Default on Cancel.
AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText);

enum TOpenOption : uint32_t { ofHideReadOnly = 1, ofFileMustExist = 2, ofPathMustExist = 4 };
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    AnsiString Title, Filter, DefaultExt, InitialDir, FileName;
    uint32_t Options = ofHideReadOnly;
    bool Execute(); // true with FileName set when the user chose a file
};
