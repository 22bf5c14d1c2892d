// Form1 under regional settings other than France's: what the boxes show for a file is what the
// date and time command writes back, unchanged, to the second, with no message.

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "common/text_box.h"
#include "core/time/fixed_offset_time_zone.h"
#include "qt_regional.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// 14 July 2008, 16:30:05 and 09:05:59 in the test's zone (UTC+1); midnight of 1 January 1980.
constexpr time_t kAfternoon = 1'216'049'405;
// 8 h 5 min 59 s (29'159 s) past 1'215'993'600, midnight UTC of that day; the zone adds the hour
// that makes it 09:05:59.
constexpr time_t kMorning = 1'216'022'759;
// 23:00 UTC on 31 December 1979, so reading it without the zone's offset gives the wrong day and
// year too.
constexpr time_t kMidnight = 315'529'200;

}  // namespace

class RegionalSettingsTest : public QObject {
    Q_OBJECT

  private:
    // Rebuilt by init() and dropped by cleanup() around each data row, so the helpers below may be
    // called only in between.
    std::unique_ptr<WindowHarness> h_;

    QByteArray Path(const char* name) const { return QFile::encodeName(h_->Path(name)); }

    void MakeFile(const char* name, time_t accessed, time_t modified) {
        QFile file(h_->Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Closed before the times are set, so that writing the file can't stamp it again
        // afterwards.
        file.close();
        // utimensat takes the access time first, then the modification time. Nanoseconds are zero
        // because the boxes hold whole seconds.
        const struct timespec times[2] = {{accessed, 0}, {modified, 0}};
        QCOMPARE(utimensat(AT_FDCWD, Path(name).constData(), times, 0), 0);
    }

    struct stat Stat(const char* name) const {
        // Zeroed first, so the times are defined even if stat() fails.
        struct stat st {};
        stat(Path(name).constData(), &st);
        return st;
    }

    // The window in those regional settings, over a.txt and b.txt, b.txt shown.
    Form1& Start(const Regional& regional) {
        // Set before h_->Start(), so that the window comes up in these settings.
        h_->regional = &regional;
        h_->Start();
        return *h_->form;
    }

  private slots:
    void init() {
        // Sixty minutes ahead of UTC: 15:30:05 UTC is shown as 16:30:05.
        h_ = std::make_unique<WindowHarness>(60);
        MakeFile("a.txt", kMorning, kAfternoon);
        MakeFile("b.txt", kMorning, kAfternoon);
    }
    void cleanup() { h_.reset(); }

    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row.
    void whatIsShownIsWrittenBackUnchanged_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<time_t>("accessed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        const auto row = [](const char* name, QLocale locale, time_t accessed, const char* date,
                            const char* time) {
            QTest::newRow(name) << locale << accessed << QString::fromUtf8(date)
                                << QString::fromUtf8(time);
        };
        row("fr_FR", QLocale(QLocale::French, QLocale::France), kMorning, "14/07/2008", "16:30:05");
        row("fr_CA", QLocale(QLocale::French, QLocale::Canada), kMorning, "2008-07-14", "16:30:05");
        row("fr_BE", QLocale(QLocale::French, QLocale::Belgium), kMorning, "14/07/2008",
            "16:30:05");
        // Here the time has dots as well, so the command must read back 16.30.05, not just the
        // colon form.
        row("fr_CH", QLocale(QLocale::French, QLocale::Switzerland), kMorning, "14.07.2008",
            "16.30.05");
        row("en_US", QLocale(QLocale::English, QLocale::UnitedStates), kMorning, "07/14/2008",
            "16:30:05");
        row("ar_EG", QLocale(QLocale::Arabic, QLocale::Egypt), kMorning, "14/07/2008", "16:30:05");
        row("ja_JP", QLocale(QLocale::Japanese, QLocale::Japan), kMorning, "2008/07/14",
            "16:30:05");
        row("fi_FI", QLocale(QLocale::Finnish, QLocale::Finland), kMorning, "14.07.2008",
            "16.30.05");
        // An access time whose hour, minute and second are all zero must survive the trip through
        // its box too.
        row("en_US, access at midnight", QLocale(QLocale::English, QLocale::UnitedStates),
            kMidnight, "07/14/2008", "16:30:05");
    }
    void whatIsShownIsWrittenBackUnchanged() {
        QFETCH(QLocale, locale);
        QFETCH(time_t, accessed);
        QFETCH(QString, date);
        QFETCH(QString, time);
        // Replaces the b.txt from init() with the row's access time, before the window reads it.
        MakeFile("b.txt", accessed, kAfternoon);
        const QtRegional regional(locale);
        Form1& form = Start(regional);
        QCOMPARE(form.txtDateEcriture->text(), date);
        QCOMPARE(form.txtHeureEcriture->text(), time);

        // No box was edited, so the command parses exactly the texts the window itself produced.
        form.cmdModifier->click();

        // The message argument may be evaluated even when the check holds, hence the test before
        // front().
        QVERIFY2(h_->messages.shown.empty(),
                 h_->messages.shown.empty() ? "" : h_->messages.shown.front().text.c_str());
        QCOMPARE(h_->sound.played.size(), std::size_t{1});
        const struct stat st = Stat("b.txt");
        QCOMPARE(st.st_atim.tv_sec, accessed);
        QCOMPARE(st.st_mtim.tv_sec, kAfternoon);
    }

    // The desktop writes Arabic dates in Arabic digits; typed so, they are read as such.
    void aDateTypedInTheLocalesOwnDigitsIsWritten() {
        const QtRegional regional(QLocale(QLocale::Arabic, QLocale::Egypt));
        Form1& form = Start(regional);
        // The date also carries right-to-left marks before its slashes, which the parsing has to
        // accept.
        form.txtDateEcriture->setText(QString::fromUtf8("٢٥‏/١٢‏/٢٠٠٧"));
        form.txtHeureEcriture->setText(QStringLiteral("14:30:00"));

        form.cmdModifier->click();

        QVERIFY(h_->messages.shown.empty());
        // 14:30:00 less the zone's hour is 13:30 UTC: 1'198'540'800 + 48'600.
        QCOMPARE(Stat("b.txt").st_mtim.tv_sec, time_t{1'198'589'400});  // 25/12/2007 13:30 UTC
    }

    // The boxes take ten and eight typed characters; a longer text set by the program stays whole.
    void theBoxesLimitTypingButCutNothingSetByCode() {
        const QtRegional regional(QLocale(QLocale::French, QLocale::France));
        Form1& form = Start(regional);
        const QString longText = QStringLiteral("25/12/2007 et plus");
        // Eighteen characters, eight over the typing limit; a plain QLineEdit maxLength would cut
        // them here as well.
        form.txtDateCreation->setText(longText);
        QCOMPARE(form.txtDateCreation->text(), longText);
        // Emptied first, since a full box would take no keys. Of the eighteen typed next, the
        // first ten stay.
        form.txtDateCreation->setText(QString());
        QTest::keyClicks(form.txtDateCreation, QStringLiteral("25/12/2007 et plus"));
        QCOMPARE(form.txtDateCreation->text(), QStringLiteral("25/12/2007"));
        form.txtHeureCreation->setText(QString());
        // Eleven keys for eight places: the last three, ":00", are dropped.
        QTest::keyClicks(form.txtHeureCreation, QStringLiteral("14:30:00:00"));
        QCOMPARE(form.txtHeureCreation->text(), QStringLiteral("14:30:00"));
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::RegionalSettingsTest)
#include "regional_settings_test.moc"
