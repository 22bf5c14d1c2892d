#include "text_box.h"

#include <QTest>
#include <memory>

namespace tavorel {
namespace {

// Counts the texts asked of it; part n reads "text n".
class CountingSource final : public TextSource {
  public:
    [[nodiscard]] QString Text(int part) const override {
        ++asked;
        return QStringLiteral("text %1").arg(part);
    }
    mutable int asked = 0;
};

QString Shown(const TextBox& box) { return static_cast<const QLineEdit&>(box).text(); }

}  // namespace

class TextBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void aSourceIsAskedAtOnceOutsideAPass() {
        TextBox box;
        const auto source = std::make_shared<CountingSource>();
        box.setTextFrom(source, 2);
        QCOMPARE(source->asked, 1);
        QCOMPARE(Shown(box), QStringLiteral("text 2"));
        QCOMPARE(box.text(), QStringLiteral("text 2"));
        QCOMPARE(source->asked, 1);
    }

    // While deferred, the text is made when code first reads it or the box is flushed, once;
    // what the box shows waits for the flush.
    void aDeferredSourceIsAskedOnceWhenLookedAt() {
        TextBox box;
        box.setText(QStringLiteral("before"));
        box.SetDeferred(true);
        const auto source = std::make_shared<CountingSource>();
        box.setTextFrom(source, 1);
        QCOMPARE(source->asked, 0);
        QCOMPARE(box.text(), QStringLiteral("text 1"));
        QCOMPARE(box.text(), QStringLiteral("text 1"));
        QCOMPARE(source->asked, 1);
        QCOMPARE(Shown(box), QStringLiteral("before"));
        box.Flush();
        QCOMPARE(Shown(box), QStringLiteral("text 1"));
        QCOMPARE(source->asked, 1);
        box.SetDeferred(false);
    }

    // Texts that follow one another while deferred: only the last is made, at the flush.
    void aDeferredBoxMakesOnlyItsLatestText() {
        TextBox box;
        box.SetDeferred(true);
        const auto first = std::make_shared<CountingSource>();
        const auto second = std::make_shared<CountingSource>();
        box.setTextFrom(first, 0);
        box.setTextFrom(second, 3);
        box.SetDeferred(false);
        QCOMPARE(first->asked, 0);
        QCOMPARE(second->asked, 1);
        QCOMPARE(Shown(box), QStringLiteral("text 3"));
    }

    void aPlainTextReplacesAPendingSource() {
        TextBox box;
        box.SetDeferred(true);
        const auto source = std::make_shared<CountingSource>();
        box.setTextFrom(source, 0);
        box.setText(QStringLiteral("plain"));
        QCOMPARE(box.text(), QStringLiteral("plain"));
        box.clear();
        QCOMPARE(box.text(), QString());
        box.SetDeferred(false);
        QCOMPARE(source->asked, 0);
        QCOMPARE(Shown(box), QString());
    }
};

}  // namespace tavorel

QTEST_MAIN(tavorel::TextBoxTest)
#include "text_box_test.moc"
