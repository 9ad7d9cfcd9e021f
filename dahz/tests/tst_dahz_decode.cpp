// The widget-free pieces: the Morse decode, the history entries and the About line's key.
#include "Dahzu1.h"

#include <QTest>

#include <map>

class TestDahzDecode : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void historyEntry_data();
    void historyEntry();
    void cutHistory_data();
    void cutHistory();
    void unScrambleText();
};

// Every string of 1 to 6 symbols is enumerated: 2+4+8+16+32+64 = 126 rows. Bit i of bits, taken
// from the most significant end, becomes '-' for 1 and '.' for 0. For example, length 3 with bits
// 5 (binary 101) gives "-.-", which expects "K".
void TestDahzDecode::decode_data()
{
    // Every code the trainer knows; every other string of 1 to 6 symbols is unknown.
    // clang-format off
    const std::map<AnsiString, AnsiString> known {
        {".", "E"}, {"-", "T"}, {"..", "I"}, {".-", "A"}, {"-.", "N"}, {"--", "M"},
        {"...", "S"}, {"..-", "U"}, {".-.", "R"}, {".--", "W"}, {"-..", "D"}, {"-.-", "K"},
        {"--.", "G"}, {"---", "O"}, {"....", "H"}, {"...-", "V"}, {"..-.", "F"},
        {"..--", "/..--/"}, {".-..", "L"}, {".-.-", "/.-.-/"}, {".--.", "P"}, {".---", "J"},
        {"-...", "B"}, {"-..-", "X"}, {"-.-.", "C"}, {"-.--", "Y"}, {"--..", "Z"}, {"--.-", "Q"},
        {"---.", "/---./"}, {"----", "Ch"}, {".....", "5"}, {"-....", "6"}, {"--...", "7"},
        {"---..", "8"}, {"----.", "9"}, {".-.-.-", "<stop>"}, {"-....-", "-"}, {"-..-.", "/"},
        {"..--..", "?"}, {"---...", ":"}, {"-----", "0"}, {".----", "1"}, {"..---", "2"},
        {"...--", "3"}, {"....-", "4"}, {"--..--", ","}, {".----.", "'"}, {".-..-.", "\""},
    };
    // clang-format on
    QCOMPARE(known.size(), size_t(48));
    QTest::addColumn<QByteArray>("symbols");
    QTest::addColumn<QByteArray>("expected");
    for (int length = 1; length <= 6; ++length)
        for (int bits = 0; bits < (1 << length); ++bits) {
            AnsiString s;
            for (int i = length - 1; i >= 0; --i)
                s += (bits >> i) & 1 ? '-' : '.';
            const auto it = known.find(s);
            // Every string of up to four symbols must be in the table; only five- and six-symbol
            // strings may fall through to "/unknown/". The failure message is the missing string.
            QVERIFY2(length > 4 || it != known.end(), s.c_str()); // every short string is known
            // The row is named after the symbol string itself, so a failing row shows which code
            // broke.
            QTest::newRow(s.c_str()) << QByteArray(s.c_str())
                                     << QByteArray(it != known.end() ? it->second.c_str() : "/unknown/");
        }
}

void TestDahzDecode::decode()
{
    QFETCH(QByteArray, symbols);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray(DecodeDitDah(symbols.toStdString()).c_str()), expected);
}

void TestDahzDecode::historyEntry_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    // One- and two-digit values fill ten characters, right-aligned. The three-digit rows expect
    // eight leading spaces, eleven characters in all.
    QTest::newRow("0") << 0 << QByteArray("         0");
    QTest::newRow("9") << 9 << QByteArray("         9");
    QTest::newRow("10") << 10 << QByteArray("        10");
    QTest::newRow("99") << 99 << QByteArray("        99");
    QTest::newRow("100") << 100 << QByteArray("        100");
    QTest::newRow("255") << 255 << QByteArray("        255");
}

void TestDahzDecode::historyEntry()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    // The int column is narrowed to the function's uint16_t; every row lies within 0 to 255.
    QCOMPARE(QByteArray(HistoryEntry(static_cast<uint16_t>(value)).c_str()), expected);
}

void TestDahzDecode::cutHistory_data()
{
    QTest::addColumn<QByteArray>("history");
    QTest::addColumn<QByteArray>("expected");
    // Forty distinct characters, so the expected value shows which end was cut.
    const QByteArray forty = "0123456789abcdefghijABCDEFGHIJ!@#$%^&*()";
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("40 kept") << forty << forty;
    QTest::newRow("41 cut") << ("x" + forty) << forty;
    // The 51-character input keeps its last 40: forty's last 39 characters plus "9". The
    // ten-character entry and forty's first character are dropped.
    QTest::newRow("51 cut") << ("         1" + forty + "9") << (forty.mid(1) + "9");
}

void TestDahzDecode::cutHistory()
{
    QFETCH(QByteArray, history);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray(CutHistory(history.toStdString()).c_str()), expected);
}

void TestDahzDecode::unScrambleText()
{
    // The stored scrambled text must come out as the About line, and an empty string stays empty.
    const AnsiString stored = "DbbTUQ&m4\\h`&enVUrAU^Y_m[XmOZMybbT]TQXy]Vr:K^TqWS^s9[LneQeY";
    QCOMPARE(UnScrambleText(stored), AnsiString("Tonnik, Ditz: the Morse keying trainer of Fernwick Software"));
    QCOMPARE(UnScrambleText(""), AnsiString(""));
}

QTEST_MAIN(TestDahzDecode)
#include "tst_dahz_decode.moc"
