/*
 * Creates the main window, then the score window that places itself beside it, and runs the
 * program.
 */
#include "Pairou1.h"
#include "ScoreboardU1.h"

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    Application->Initialize();
    Application->CreateForm(Pairof1);
    Application->CreateForm(ScoreboardF1);
    Application->Run();
    return 0;
}
