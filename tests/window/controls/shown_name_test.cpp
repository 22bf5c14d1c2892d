// A name as the window shows it: every character of text as it is, each byte that is not text
// as « � », each control character as its picture, so that nothing of a name is cut or hidden.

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
