// keyrank_encode [options] PLAIN OUT: writes the coded data file OUT from the plain file PLAIN.
// The first line of PLAIN is the header line; every later line break is written as CR LF, and a
// last line without a break stays without one.
//   --escapes          "%HH" in PLAIN stands for the byte HH (for fixtures of faulty files)
//   --header-end TEXT  the bytes after the header line instead of CR LF ("%HH" escapes)
//   --count M          the padding count byte (default 27)
//   --seed N           draws the padding and filler values (default 1)
//   --cut N            drops the last N bytes
//   --stats FILE       writes what the file holds beyond the characters, one "name value" a line
#include "KeyrankEncoder.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    KeyrankEncodeOptions options;
    bool escapes = false;
    std::string statsFile;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "keyrank_encode: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--escapes")
            escapes = true;
        else if (a == "--header-end")
            options.headerEnd = UnescapeBytes(value());
        else if (a == "--count")
            options.countByte = static_cast<uint8_t>(std::stoi(value()));
        else if (a == "--seed")
            options.seed = static_cast<uint32_t>(std::stoul(value()));
        else if (a == "--cut")
            options.cut = std::stoi(value());
        else if (a == "--stats")
            statsFile = value();
        else
            files.push_back(a);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: keyrank_encode [options] PLAIN OUT\n");
        return 2;
    }
    try {
        const AnsiString plain = ReadWholeFile(files[0]);
        const size_t lf = plain.find('\n');
        AnsiString header = plain.substr(0, lf);
        if (!header.empty() && header.back() == '\r')
            header.pop_back();
        AnsiString body;
        if (lf != AnsiString::npos) {
            for (size_t i = lf + 1; i < plain.size(); ++i) {
                if (plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n')
                    continue;
                if (plain[i] == '\n')
                    body += "\r\n";
                else
                    body += plain[i];
            }
        }
        if (escapes) {
            header = UnescapeBytes(header);
            body = UnescapeBytes(body);
        }
        KeyrankEncodeStats stats;
        const AnsiString coded = EncodeKeyrank(header, body, options, &stats);
        std::ofstream(files[1], std::ios::binary) << coded;
        if (!statsFile.empty()) {
            std::ofstream s(statsFile);
            s << "lineFillers " << stats.lineFillers << "\nlineFillersOnCR " << stats.lineFillersOnCR
              << "\nlineFillersOnLF " << stats.lineFillersOnLF << "\npositionFillers " << stats.positionFillers
              << "\nkeyWraps " << stats.keyWraps << "\nkeyLength " << stats.keyLength << "\nlastUnitBytes "
              << stats.lastUnitBytes << "\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keyrank_encode: %s\n", e.what());
        return 1;
    }
    return 0;
}
