/*
 * Starts the application, then creates and runs the Sumbo window.
 */
#include "Sumbou1.h"

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    Application->Initialize();
    Application->CreateForm(Sumbof1);
    Application->Run();
    return 0;
}
