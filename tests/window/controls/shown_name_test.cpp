// A name as the window shows it: every character of text as it is, each byte that is not text
// as « � », each control character as its picture, each one that draws nothing or turns the
// text around as its code, so that nothing of a name is cut or hidden and no name looks like
// another.

#include "controls/shown_name.h"

#include <QTest>

namespace tavorel::testing {

class ShownNameTest : public QObject {
    Q_OBJECT

  private slots:
    void eachCharacterShown_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("notes.txt") << QStringLiteral("notes.txt");
        QTest::newRow("accents and symbols")
            << QByteArray("Été à Zoë €.txt") << QString::fromUtf8("Été à Zoë €.txt");
        QTest::newRow("a newline")
            << QByteArray("new\nline.txt") << QString::fromUtf8("new␊line.txt");
        QTest::newRow("a newline at the end") << QByteArray("new\n") << QString::fromUtf8("new␊");
        QTest::newRow("a carriage return and a tab")
            << QByteArray("a\r\tb") << QString::fromUtf8("a␍␉b");
        QTest::newRow("the first and last controls")
            << QByteArray("a\x01z\x1f", 4) << QString::fromUtf8("a␁z␟");
        QTest::newRow("escape") << QByteArray("\x1b[31m") << QString::fromUtf8("␛[31m");
        QTest::newRow("delete") << QByteArray("a\x7f") << QString::fromUtf8("a␡");
        QTest::newRow("a byte that is not text")
            << QByteArray("caf\xe9.txt") << QString::fromUtf8("caf�.txt");
        QTest::newRow("a control beside a byte that is not text")
            << QByteArray("\xff\n") << QString::fromUtf8("�␊");
        // No picture exists for the C1 controls, nor for what draws nothing or turns the text
        // around: each is shown as its code, so that no name passes for another.
        QTest::newRow("a C1 control")
            << QByteArray("a\u0085b.txt") << QStringLiteral("a<U+0085>b.txt");
        QTest::newRow("the first and last C1 controls")
            << QByteArray("\u0080\u009f") << QStringLiteral("<U+0080><U+009F>");
        QTest::newRow("a right-to-left override that makes an exe look like a text")
            << QByteArray("facture\u202etxt.exe") << QStringLiteral("facture<U+202E>txt.exe");
        QTest::newRow("the isolates") << QByteArray("\u2066a\u2067b\u2068c\u2069")
                                      << QStringLiteral("<U+2066>a<U+2067>b<U+2068>c<U+2069>");
        QTest::newRow("a zero width space")
            << QByteArray("pay\u200bpal.txt") << QStringLiteral("pay<U+200B>pal.txt");
        QTest::newRow("a byte order mark in front")
            << QByteArray("\ufeffnotes.txt") << QStringLiteral("<U+FEFF>notes.txt");
        QTest::newRow("a line separator")
            << QByteArray("new\u2028line") << QStringLiteral("new<U+2028>line");
        QTest::newRow("a joiner between Latin letters")
            << QByteArray("pay\u200dpal") << QStringLiteral("pay<U+200D>pal");
        // Text as it is: other scripts, the joiners they are written with, emoji whose low half
        // falls among the escapes' codes, a no-break space.
        QTest::newRow("Persian with its non-joiner")
            << QByteArray("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645.txt")
            << QString::fromUtf8("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645.txt");
        QTest::newRow("Hebrew, Greek, Japanese")
            << QByteArray("שלום Καλημέρα 写真.jpg") << QString::fromUtf8("שלום Καλημέρα 写真.jpg");
        QTest::newRow("an emoji whose low half is among the escapes' codes")
            << QByteArray("\U0001F4F7 photo.jpg") << QString::fromUtf8("\U0001F4F7 photo.jpg");
        QTest::newRow("an emoji sequence joined")
            << QByteArray("\U0001F469\u200d\U0001F4BB.png")
            << QString::fromUtf8("\U0001F469\u200d\U0001F4BB.png");
        QTest::newRow("a no-break space")
            << QByteArray("Rapport\u00a0final.odt") << QString::fromUtf8("Rapport\u00a0final.odt");
    }
    void eachCharacterShown() {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QCOMPARE(ShownName(name.toStdString()), shown);
        // The path the window keeps is still the name itself.
        QCOMPARE(SystemPath(QtPath(name.toStdString())), name.toStdString());
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::ShownNameTest)
#include "shown_name_test.moc"
