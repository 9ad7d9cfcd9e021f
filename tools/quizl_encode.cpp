// quizl_encode KEYLINE IN OUT: writes IN, a plain question file, as a coded question file OUT.
// The lines of IN up to a line "--coded--" stay plain; without such a line every line is coded.
#include "QuizlEncoder.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quizl_encode KEYLINE IN OUT\n");
        return 2;
    }
    try {
        const std::vector<AnsiString> lines = SplitLines(ReadWholeFile(argv[2]));
        std::vector<AnsiString> header, plain;
        bool split = false;
        for (const AnsiString& line : lines) {
            if (!split && line == "--coded--") {
                split = true;
                header.swap(plain);
                continue;
            }
            plain.push_back(line);
        }
        std::ofstream out(argv[3], std::ios::binary);
        for (const AnsiString& line : QuizlEncodeFile(header, argv[1], plain))
            out << line << "\r\n";
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quizl_encode: %s\n", e.what());
        return 1;
    }
    return 0;
}
