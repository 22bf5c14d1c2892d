/*
 * Runs SizeText over a table of byte counts: the exact count with grouped digits and, from 1024
 * bytes on, an amount cut to tenths in the largest unit that fits, from Ko to To.
 */
#include "size_text.h"

#include <QTest>

namespace tavorel {

class SizeTextTest : public QObject {
    Q_OBJECT
  private slots:
    void sizeText_data() {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing, singular") << quint64{0} << QString("0 octet");
        QTest::newRow("one byte, singular") << quint64{1} << QString("1 octet");
        QTest::newRow("two bytes, plural") << quint64{2} << QString("2 octets");
        QTest::newRow("three digits, no group") << quint64{999} << QString("999 octets");
        QTest::newRow("just under a kilobyte") << quint64{1023} << QString("1 023 octets");
        QTest::newRow("one kilobyte") << quint64{1024} << QString("1 024 octets (1,0 Ko)");
        QTest::newRow("tenths truncated") << quint64{1234} << QString("1 234 octets (1,2 Ko)");
        // 1048575 / 1024 is 1023.999: rounding would give 1 024,0 Ko, so the tenths are cut
        // instead.
        QTest::newRow("never rounds up to the next unit")
            << quint64{1048575} << QString("1 048 575 octets (1 023,9 Ko)");
        QTest::newRow("one megabyte") << quint64{1048576} << QString("1 048 576 octets (1,0 Mo)");
        QTest::newRow("megabytes and a half")
            << quint64{5 * 1048576 + 524288} << QString("5 767 168 octets (5,5 Mo)");
        // The ull suffix keeps 3 << 30 from overflowing a 32-bit int.
        QTest::newRow("gigabytes")
            << quint64{3ull << 30} << QString("3 221 225 472 octets (3,0 Go)");
        // 2^64 - 1 divided by 2^40 is just under 16,777,216, hence the 9 after the comma.
        QTest::newRow("largest size does not overflow")
            << quint64{18446744073709551615ull}
            << QString("18 446 744 073 709 551 615 octets (16 777 215,9 To)");
    }
    void sizeText() {
        QFETCH(quint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(SizeText(bytes)), expected);
    }
};

}  // namespace tavorel

// No application object is created; SizeText is called here without one.
QTEST_APPLESS_MAIN(tavorel::SizeTextTest)
#include "size_text_test.moc"
