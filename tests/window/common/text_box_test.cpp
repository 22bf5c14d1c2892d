#include "common/text_box.h"

#include <QTest>

namespace tavorel {

class TextBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // The limit stops typing; what the program puts in the box is never cut to it.
    void aTextSetByCodeIsNeverCutAndTypingStopsAtTheLimit() {
        TextBox box;
        box.SetTypingLimit(8);
        box.setText(QStringLiteral("12:30:45 (long)"));
        QCOMPARE(box.text(), QStringLiteral("12:30:45 (long)"));
        box.setText(QString());
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("123456789"));
        QCOMPARE(box.text(), QStringLiteral("12345678"));
    }

    // A narrow count box takes a smaller font for a long count, its own again for a short one.
    void aShrinkingBoxFitsItsTextAndGrowsBack() {
        TextBox box;
        box.resize(40, 20);
        box.SetShrinkToFit(true);
        const double full = box.font().pointSizeF();
        box.setText(QStringLiteral("1234567890"));
        QVERIFY(box.font().pointSizeF() < full);
        box.setText(QStringLiteral("7"));
        QCOMPARE(box.font().pointSizeF(), full);
    }
};

}  // namespace tavorel

QTEST_MAIN(tavorel::TextBoxTest)
#include "text_box_test.moc"
