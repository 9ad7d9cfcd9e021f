#include "Keyrank.h"

#include "Scrivex.h"
#include "vcl/Vcl.h"

// The reader's state lives in the unit: one coded file is read at a time.
namespace {
ByteFile fbCodedFile;
AnsiString sLineBuf;
AnsiString sKeyStream;
uint16_t wKeyPos = 0;
uint16_t wKeyLen = 0;
const keyrank::LongKeyTableType* activeLongKeys = &keyrank::LongKeyTable;

// The code of character pos (1-based); a position outside the text is a fault, never a read.
uint8_t CodeAt(const AnsiString& s, int pos)
{
    if (pos < 1 || pos > Length(s))
        throw ERangeError();
    return static_cast<uint8_t>(s[static_cast<size_t>(pos - 1)]);
}
} // namespace

namespace keyrank {

// Each long key stored scrambled with its short key; the comment gives its restored length.
const LongKeyTableType LongKeyTable = { {
    { ">5o&QrT", "hU|7aT0+YkFr=$(_tErL yUjQg=1%em:rI'zos3eH'" }, // 42
    { "bRt4PXU", "st!2GJHEc4DPKQ:tu3HLHRi|6X>DEW$FKUDGt\":=DL:])" }, // 45
    { "7rNxDx^", "6>i5^Q7^4m9eD+r7n2fD{r>gDmG|r>e)xH*b=x8mN.X" }, // 43
    { "M]f#urh", " Yl][]MIPw[fhBSNj[Wh/Rfw^XR@]Zwh\\W5Qfdb_h2?`" }, // 44
    { "WA8T-1v", "u!:-w\\J42Bn v;1.C\"v[W5-6 %vA0,Irr[W1~Tp!`F5" }, // 43
    { "e(aB^z/", "WT&G\\\"J(N$C_tX{a/D\\}Kla$F\\xT{VBScteiR3K`/ZzG(R" }, // 46
    { "o:?Y<cG", "q)H1I:o!/R\"WG\\ &N<R-Q/?J/M6d.?;)S6W:4B\"c:Y~'?" }, // 45
    { "$gbz+!}", ":Ddy!bv]Phpe}wWIowz}sVbosf}kZH`yimy[Hz{bli[" }, // 43
    { "+SL7It8", "(D|6k}+72$6d,+HB&/Y8!DLy/]\"y8L,2Z8}917-j+ 56&" }, // 45
    { "eg)Eq[/", "))6SPxKV}EfK\"ZWr9W[rXW|9W@/ZPnEVQ#Za)-SNsKV" }, // 43
    { "rD6,<D+", "j)q0-+U7{m!Dnb4#q!DmlD+t\"Dzc*%,~&vX70,4.yW4." }, // 44
    { "<:l8F2p", "aYy:&p*{_z3wd<-\\%3wU<0[|,%p1#R8>\"`! [8)w_ #R," }, // 45
    { "pmfFByi", "BO,BfSXV[/2o]VmR,(jOcm^92nOpZL;7_\\dm[6Ba_]ZZ" }, // 44
    { "ajKB1I&", ";-/vIsQ_461-oTN8(uIzJPK3!<iJj8$~:&WY@,}IjCb:" }, // 44
    { "hY6Fx=4", "-w0e-'\\Y$,g\"yMY%,m14`B 3^=)Q?6;b\"yhN,9g#xhM#6p*." }, // 48
    { "uzRX3)_", "<AX#!Luf8I()WWo6A3xV[mRM{n_ig8>$rN]zIB uA]`" }, // 43
    { "Y}$$S%-", "Net9w-<mexG%qLgjx9i->m{rSyu?}kyHyrL}ejHj YpemB" }, // 46
    { "S&1s:/}", "IyU'z}8xrk$}eG&wU~tbSy}c2{wSu s/wcSv}U4vpC{ X" }, // 45
    { "9M(o|k(", "n(RoM{-Mk_j\\i-A(`lUv.3lok[z.6(de^w/5poqTm94wW" }, // 45
    { ":<]/~:p", "iM%m/R$+]vn{e.<A{h(S !]'g c <L~~+R/%]'`.p~/?'m" }, // 46
    { "u<cS_r!", "pL9_Vme OAA^fh<[<Ifub\"HSW[jb\"c;ETsi<XIRafZ" }, // 42
    { "lck3I6B", ",[\"/0%RI_3+)*bIP3:&/VXQ C62cI^3>~(lGX#@{5" }, // 41
    { "i,vq6gi", "[cV6UKZ vU,ZVOpvS+g^RqvWzOO],``6\\RO,Xf+QMio_W*\\" }, // 47
    { "MA40MU?", "t# E<,/-y$MI%B6!u2U/<A)x3U31#'u1H/EH(0674" }, // 41
    { "IvU84'j", "K>.#kP<vH(!sP.vJ0}jPIX9+$z^Ik>}4~S/XJ8zpP6[I" }, // 44
    { "_[m:+ZN", "|m1tJ;IJm}lN4_SO$ @3_K\\: C4_Ob{ D>N[^'lO5ON[" }, // 44
    { "MMhC-;,", " R:r.,ABX2r/,93Y8-0t3M`% )!6MX*-0t3MJ*\"!~<=X2" }, // 45
} };

// No row has 19 as both the step and the offset of one digit, so with long keys of more than
// 40 characters every position read lies inside the key stream built so far.
const SegmentTableType SegmentTable = { {
    { 3, 7, 5, 11, 19, 13 },
    { 8, 4, 19, 6, 7, 17 },
    { 12, 15, 9, 3, 11, 19 },
    { 5, 18, 14, 19, 17, 4 },
    { 19, 10, 4, 8, 13, 19 },
    { 6, 13, 17, 16, 5, 9 },
    { 16, 3, 11, 12, 19, 6 },
    { 10, 19, 19, 5, 8, 15 },
    { 14, 9, 7, 18, 16, 11 },
    { 4, 17, 13, 14, 3, 18 },
} };

void UseLongKeyTable(const LongKeyTableType* table)
{
    activeLongKeys = table ? table : &LongKeyTable;
}

AnsiString RestoreLongKey(uint8_t c)
{
    const LongKeyEntry& entry = (*activeLongKeys)[c % 27];
    return UnScramble(entry.shortKey, entry.storedLongKey);
}

AnsiString BuildKeyStream(const AnsiString& longKey, const SegmentRow& row)
{
    const int L = Length(longKey);
    auto segment = [L](const AnsiString& source, uint8_t a, uint8_t b) {
        return Copy(source, a % 10 + 1, L - 9 - b % 10); // cut short where the source ends
    };
    AnsiString stream = segment(longKey, CodeAt(longKey, row[0]), CodeAt(longKey, row[1]));
    for (int i = 0; Length(stream) < 512; ++i) {
        const uint8_t a = CodeAt(stream, i * row[4] + row[2]);
        const uint8_t b = CodeAt(stream, i * row[5] + row[3]);
        const AnsiString piece = segment(i % 2 == 0 ? stream : longKey, a, b);
        if (piece.empty())
            throw ERangeError(); // the stream would never grow to its length
        stream += piece;
    }
    return stream;
}

AnsiString KeyStreamFor(uint8_t c)
{
    return BuildKeyStream(RestoreLongKey(c), SegmentTable[c % 10]);
}

} // namespace keyrank

bool IsShowable(uint8_t c)
{
    return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126);
}

uint8_t ReadCodedByte()
{
    uint8_t b = 0;
    Read(fbCodedFile, b);
    return b;
}

uint8_t NextKeyByte()
{
    const uint8_t k = CodeAt(sKeyStream, wKeyPos);
    ++wKeyPos;
    if (wKeyPos > wKeyLen)
        wKeyPos = 1;
    return k;
}

void LoadCodedFile(TMemo* memo, const AnsiString& fileName, uint16_t& errorCode)
{
    AnsiString sHeader, sKeyId, sLongKey;
    uint8_t bData = 0, bLastRead = 0, bChar = 0;

    auto ReadPlainLine = [&] {
        sLineBuf.clear();
        for (;;) {
            const uint8_t b = ReadCodedByte();
            if (b == 13) {
                if (ReadCodedByte() == 10)
                    return;
                errorCode = KeyrankBadHeader; // the CR and the byte after it are dropped
                continue;
            }
            sLineBuf += static_cast<char>(b);
            if (b == 10)
                return;
        }
    };

    // False when no key stream can be built, and the load ends after the header line.
    auto MakeKeyStream = [&]() -> bool {
        if (Length(sKeyId) < 2)
            ShowMessage("There is a problem in Keyrank, ID:2005oct9");
        if (sKeyId.empty()) {
            errorCode = KeyrankBadHeader;
            return false;
        }
        const uint8_t c = CodeAt(sKeyId, 1);
        sLongKey = keyrank::RestoreLongKey(c);
        const keyrank::SegmentRow& row = keyrank::SegmentTable[c % 10];
        if (Length(sLongKey) <= 40) {
            ShowMessage("Key must be more than 40 characters long.");
            errorCode = KeyrankShortKey;
            return false;
        }
        sKeyStream = keyrank::BuildKeyStream(sLongKey, row);
        wKeyLen = static_cast<uint16_t>(Length(sKeyStream));
        return true;
    };

    auto SkipPadding = [&] {
        const uint8_t second = Length(sKeyId) >= 2 ? CodeAt(sKeyId, 2) : 0;
        for (int i = 0; i < second % 10 + 1; ++i)
            ReadCodedByte();
        const uint8_t m = ReadCodedByte();
        const int count = static_cast<uint8_t>(m - 27) + 1; // 8-bit arithmetic: 1 to 256
        for (int i = 0; i < count; ++i)
            ReadCodedByte();
    };

    // One coded unit: its data byte, a line filler and a position filler where the parity rules
    // call for them; the result is the decoded character.
    auto ReadUnit = [&]() -> uint8_t {
        bData = ReadCodedByte();
        bLastRead = bData;
        if (Length(sLineBuf) == 1 && bData % 2 == 0)
            bLastRead = ReadCodedByte();
        const uint8_t x = bData ^ NextKeyByte();
        if (wKeyPos % 5 == 0 && bLastRead % 2 == 0)
            ReadCodedByte();
        return x;
    };

    errorCode = KeyrankOk;
    AssignFile(fbCodedFile, fileName);
    Reset(fbCodedFile);
    try {
        memo->Lines()->Clear();
        ReadPlainLine();
        sHeader = sLineBuf;
        sKeyId = Length(sHeader) >= 2 ? Copy(sHeader, Length(sHeader) - 1, 2) : sHeader;
        const bool keyReady = MakeKeyStream();
        memo->Lines()->Add(sHeader);
        if (keyReady) {
            SkipPadding();
            wKeyPos = 1;
            sLineBuf.clear();
            do {
                bChar = ReadUnit();
                if (!IsShowable(bChar))
                    bChar = '*';
                if (bChar == 13) {
                    if (ReadUnit() != 10)
                        errorCode = KeyrankBadLineEnd;
                    memo->Lines()->Add(sLineBuf);
                    sLineBuf.clear();
                } else {
                    sLineBuf += static_cast<char>(bChar);
                }
            } while (!Eof(fbCodedFile));
            if (!sLineBuf.empty())
                memo->Lines()->Add(sLineBuf);
        }
    } catch (...) {
        CloseFile(fbCodedFile); // no handle outlives the load
        throw;
    }
    CloseFile(fbCodedFile);
}
