// The program block: the help file's bare name, the window, the message loop.
#include "Quizlu1.h"

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    Application->setHelpFile("Quizl.hlp");
    Application->CreateForm(Quizlf1);
    Application->Run();
    return 0;
}
