/*
 * Checks UnScramble against hand-traced cases, against the exceptions it raises, against text
 * bytes above 126, against a round trip through Scramble, and against the build's own version and
 * fallback text. Each *_data function fills rows that the slot of the same name reads through
 * QFETCH. QTEST_APPLESS_MAIN runs the slots without creating an application object.
 */
#include "Scrambler.h"
#include "UnScramble.h"
#ifdef UNIT_MORFELA
#include "Morfela.h"
#else
#include "Scrivex.h"
#endif

#include <QTest>

class TestUnScramble : public QObject {
    Q_OBJECT
private slots:
    void restores_data();
    void restores();
    void raises_data();
    void raises();
    void highCharacters_data();
    void highCharacters();
    void roundTrip();
    void version();
};

// Read once at static initialisation, so the high-character and version tests compare against the
// fallback of whichever unit this build links.
static const AnsiString kFallback = UnScrambleFallback();

void TestUnScramble::restores_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty text, any key") << QByteArray("abc") << QByteArray("") << QByteArray("");
    // An empty text gives an empty result even with an empty key, because the length-zero return
    // comes before the key is checked.
    QTest::newRow("empty text, empty key") << QByteArray("") << QByteArray("") << QByteArray("");
    // "!" is code 33: c = 1, every position moves back by one.
    QTest::newRow("one-character key shifts all") << QByteArray("!") << QByteArray("Ifmmp") << QByteArray("Hello");
    // Position 1 takes the second key character, position k (=2) the first.
    QTest::newRow("position 1 uses key[2]") << QByteArray(" !") << QByteArray("BB") << QByteArray("AB");
    // Position 1 of "xA" uses 'A' (c = 33). 'A' is cell 33, and 33 + 95 - 33 = 95 folds to 0,
    // which gives 32, a blank.
    QTest::newRow("equal to its key char -> blank") << QByteArray("xA") << QByteArray("A") << QByteArray(" ");
    // 'B' is cell 34: 34 + 95 - 33 = 96, which folds to 1 and gives 33.
    QTest::newRow("one above -> 33") << QByteArray("xA") << QByteArray("B") << QByteArray("!");
    // '@' is cell 32: 32 + 95 - 33 = 94 is not folded, so it gives 126.
    QTest::newRow("one below -> 126") << QByteArray("xA") << QByteArray("@") << QByteArray("~");
    // The longest text allowed. A blank key (c = 0) adds 95 and the fold takes it off again: 'q'
    // goes 81 -> 176 -> 81 -> 113.
    QTest::newRow("255 characters") << QByteArray(" ") << QByteArray(255, 'q') << QByteArray(255, 'q');
}

void TestUnScramble::restores()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const AnsiString r = UnScramble(key.toStdString(), text.toStdString());
    QCOMPARE(QByteArray::fromStdString(r), expected);
    // Holds the rule that the result is exactly as long as the text, empty rows included.
    QCOMPARE(r.size(), static_cast<size_t>(text.size()));
}

void TestUnScramble::raises_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("text");
    // Only the empty-key row expects EDivByZero; every other row expects ERangeError.
    QTest::addColumn<bool>("division");
    QTest::newRow("text of 256") << QByteArray("k") << QByteArray(256, 'a') << false;
    QTest::newRow("key of 256") << QByteArray(256, 'k') << QByteArray("a") << false;
    // The length limit is checked before the empty-text return, so this raises even with nothing
    // to restore.
    QTest::newRow("key of 256, empty text") << QByteArray(256, 'k') << QByteArray("") << false;
    // A tab is below 32, so its cell would be negative and toCell raises.
    QTest::newRow("control char in text") << QByteArray("k") << QByteArray("a\tb") << false;
    QTest::newRow("control char in key") << QByteArray("k\x01") << QByteArray("ab") << false;
    QTest::newRow("empty key") << QByteArray("") << QByteArray("a") << true;
    // cell 223 (code 255) + 95 - 0 = 318: beyond a byte.
    QTest::newRow("intermediate above 255") << QByteArray("  ") << QByteArray("\xff") << false;
}

void TestUnScramble::raises()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, text);
    QFETCH(bool, division);
    // The flag picks the expected exception type. QVERIFY_THROWS_EXCEPTION fails the test if the
    // call returns normally or throws another type.
    if (division)
        QVERIFY_THROWS_EXCEPTION(EDivByZero, UnScramble(key.toStdString(), text.toStdString()));
    else
        QVERIFY_THROWS_EXCEPTION(ERangeError, UnScramble(key.toStdString(), text.toStdString()));
}

void TestUnScramble::highCharacters_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // code 200: cell 168; key "~" (c = 94): 168 + 1 = 169 -> 74 -> 106 'j', printable.
    QTest::newRow("above 126, restores printable") << QByteArray("~") << QByteArray("\xc8") << QByteArray("j");
    // code 160: cell 128; key " " (c = 0): 223 -> 128 -> 160: not printable -> fallback.
    QTest::newRow("above 126, fallback") << QByteArray(" ") << QByteArray("a\xa0")
                                         << QByteArray::fromStdString(kFallback);
}

void TestUnScramble::highCharacters()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(UnScramble(key.toStdString(), text.toStdString())), expected);
}

void TestUnScramble::roundTrip()
{
    // The key holds the blank and '~', the two ends of the printable range, as well as a quote and
    // a backslash.
    const AnsiString key = "Zq7\"\\ ~k";
    AnsiString plain;
    // All 95 printable characters, so every cell value from 0 to 94 passes through the round trip.
    for (int c = 32; c <= 126; ++c)
        plain += static_cast<char>(c);
    const AnsiString stored = Scramble(key, plain);
    // The stored text must keep the plain text's length and stay printable before it is restored.
    QCOMPARE(stored.size(), plain.size());
    for (const char c : stored)
        QVERIFY(c >= 32 && c <= 126);
    QCOMPARE(UnScramble(key, stored), plain);
}

void TestUnScramble::version()
{
    // Both fallbacks are 56 characters; the name check below shows which unit was compiled in.
    QCOMPARE(kFallback.size(), size_t(56));
#ifdef UNIT_MORFELA
    // The version function is chosen by the same UNIT_MORFELA flag that selects the unit's
    // fallback.
    QCOMPARE(MorfelaVersion(), AnsiString("12 July 00"));
    QVERIFY(kFallback.find("Morfela.") != AnsiString::npos);
#else
    QCOMPARE(ScrivexVersion(), AnsiString("15 Mar 04"));
    QVERIFY(kFallback.find("Scrivex.") != AnsiString::npos);
#endif
}

QTEST_APPLESS_MAIN(TestUnScramble)
#include "tst_unscramble.moc"
