/*
 * Starts the picture quiz by creating its window and running the event loop.
 */
#include "Piktou1.h"

int main(int argc, char** argv)
{
    ProgramStartup startup(argc, argv);
    Application->Initialize();
    Application->CreateForm(Piktof1);
    Application->Run();
    return 0;
}
