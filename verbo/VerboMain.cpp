// The program block: the application object, the one window, the message loop.
#include "Verbou1.h"

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    Application->Initialize();
    Application->CreateForm(Verbof1);
    Application->Run();
    return 0;
}
