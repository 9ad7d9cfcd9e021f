// scramble KEY TEXT: prints the stored form of TEXT for KEY as a C++ string literal.
#include "Scrambler.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scramble KEY TEXT\n");
        return 2;
    }
    try {
        std::printf("%s\n", CppLiteral(Scramble(argv[1], argv[2])).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scramble: %s\n", e.what());
        return 1;
    }
    return 0;
}
