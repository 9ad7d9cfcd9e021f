#include "FuzzMain.h"
#include "vcl/Vcl.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
AnsiString g_typed, g_chosen;
bool g_typedSet = false, g_chosenSet = false;

// Every box is answered at once: OK for messages, Cancel for questions; an input box and an open
// dialog take what the target set for them.
class SilentBoxHost : public BoxHost {
public:
    BoxReply show(const BoxRequest& r) override
    {
        if (r.kind == BoxKind::Input && g_typedSet)
            return { mrOk, g_typed };
        if (r.kind == BoxKind::Open && g_chosenSet)
            return { mrOk, g_chosen };
        return { r.buttons & mbOK ? mrOk : mrCancel, r.kind == BoxKind::Input ? r.value : AnsiString() };
    }
};
} // namespace

// Fontconfig, which Qt asks when a widget first needs a font, keeps allocations it never frees.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace fuzz {
void answerInputWith(const AnsiString& text)
{
    g_typed = text;
    g_typedSet = true;
}

void answerOpenWith(const AnsiString& file)
{
    g_chosen = file;
    g_chosenSet = true;
}

void ensureApplication()
{
    static QApplication* app = nullptr;
    if (app)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    app = new QApplication(argc, argv);
    new TApplication();
    TTimer::setRealTimers(false);
    static SilentBoxHost host;
    SetBoxHost(&host);
}

// In the temporary folder, and removed as the run ends.
AnsiString privateFolder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzzXXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir.path().toStdString();
}

AnsiString writeInput(const uint8_t* data, size_t size, const char* name)
{
    const AnsiString path = privateFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}
} // namespace fuzz
