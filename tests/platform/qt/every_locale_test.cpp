// Every locale that Qt knows, against the rules that the boxes live by: what the window shows
// fits the boxes, passes the time check and writes back the same second.

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/commands/time_text.h"
#include "core/regional/date_time_reading.h"
#include "core/regional/local_text_to_file_time.h"
#include "core/regional/summary_line.h"
#include "core/regional/timestamp_text.h"
#include "core/text/utf8_text.h"
#include "posix_time_zone.h"
#include "qt_regional.h"
#include "scoped_time_zone.h"

namespace tavorel {
namespace {

QList<QLocale> EveryLocale() {
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                    QLocale::AnyTerritory);
}

std::string NameOf(const QLocale& locale) {
    return QLocale::languageToCode(locale.language()).toStdString() + "_" +
           QLocale::scriptToCode(locale.script()).toStdString() + "_" +
           QLocale::territoryToCode(locale.territory()).toStdString();
}

FILETIME Utc(const DateTime& value) { return *SystemTimeToFileTime(SystemTimeFromDateTime(value)); }

DateTime LocalDateTime(const TimeZone& zone, FILETIME utc) {
    return DateTimeFromSystemTime(*FileTimeToSystemTime(zone.UtcToLocal(utc)));
}

// The failures of a property over every locale, by name, as a test's message.
class Failures {
  public:
    void Add(const QLocale& locale, const std::string& what) {
        if (list_.size() < 40) list_.push_back(NameOf(locale) + " " + what);
        ++count_;
    }
    [[nodiscard]] bool None() const { return count_ == 0; }
    friend std::ostream& operator<<(std::ostream& out, const Failures& f) {
        out << f.count_ << " failures, the first ones:\n";
        for (const std::string& line : f.list_) out << line << "\n";
        return out;
    }

  private:
    std::vector<std::string> list_;
    std::size_t count_ = 0;
};

std::string Quoted(const TimestampTexts& texts) {
    return "\"" + texts.date + "\" \"" + texts.time + "\"";
}

struct Instant {
    const char* name;
    DateTime utc;
    std::optional<DateTime> readsAs;  // the instant that the text stands for, where it is another
};

// In Paris (UTC+1, +2 in summer). The second pass of the hour repeated in October reads as the
// first, as any local time that happens twice does.
const Instant kInstants[] = {
    {"midnight", {2007, 12, 24, 23, 0, 0}, {}},
    {"noon", {2007, 12, 25, 11, 0, 0}, {}},
    {"last second of a day", {2007, 12, 25, 22, 59, 59}, {}},
    {"first day of file times", {1601, 1, 1, 12, 0, 0}, {}},
    {"day zero", {1899, 12, 30, 11, 0, 0}, {}},
    {"before clocks go forward", {2013, 3, 31, 0, 59, 59}, {}},
    {"after clocks go forward", {2013, 3, 31, 1, 0, 0}, {}},
    {"repeated hour, first pass", {2013, 10, 27, 0, 30, 0}, {}},
    {"repeated hour, second pass", {2013, 10, 27, 1, 30, 0}, DateTime{2013, 10, 27, 0, 30, 0}},
    {"2038", {2038, 1, 19, 3, 14, 8}, {}},
    {"year 9999", {9999, 12, 31, 22, 59, 59}, {}},
};

TEST(EveryLocale, WhatTheBoxesShowFitsAndWritesBackTheSameSecond) {
    const testing::ScopedTimeZone paris("Europe/Paris");
    const PosixTimeZone zone;
    Failures failures;
    for (const QLocale& locale : EveryLocale()) {
        const QtRegional regional(locale);
        for (const Instant& instant : kInstants) {
            const TimestampTexts texts =
                SplitTimestampText(regional, LocalDateTime(zone, Utc(instant.utc)));
            const auto written =
                LocalTextToFileTime(JoinDateTime(texts.date, texts.time), regional, zone);
            if (CharacterCount(texts.date) > 10 || CharacterCount(texts.time) > 8) {
                failures.Add(locale, std::string(instant.name) + ": too long " + Quoted(texts));
            } else if (!TimeTextIsValid(texts.time)) {
                failures.Add(locale, std::string(instant.name) + ": refused " + Quoted(texts));
            } else if (!written || !(*written == Utc(instant.readsAs.value_or(instant.utc)))) {
                failures.Add(locale,
                             std::string(instant.name) + ": not the same second " + Quoted(texts));
            }
        }
    }
    EXPECT_TRUE(failures.None()) << failures;
}

// The summary lines read the box's date and write it in the locale's own long form.
TEST(EveryLocale, TheSummaryLineShowsTheLocalesLongDate) {
    Failures failures;
    const DateTime christmas{2007, 12, 25, 14, 30, 5};
    for (const QLocale& locale : EveryLocale()) {
        const QtRegional regional(locale);
        const std::string shown = LongDateOfText(regional, regional.BoxDate(christmas));
        const std::string own =
            locale.toString(QDate(2007, 12, 25), QLocale::LongFormat).toStdString();
        if (locale.language() != QLocale::C && shown != own) {
            failures.Add(locale, "\"" + shown + "\" instead of \"" + own + "\"");
        }
    }
    EXPECT_TRUE(failures.None()) << failures;
}

// A user may type the date as the desktop writes it elsewhere: one-digit day and month, the
// locale's own separators, digits and marks, a two-digit year of 1930 to 2029.
TEST(EveryLocale, ReadsTheLocalesOwnShortDate) {
    Failures failures;
    const QDate days[] = {QDate(2007, 12, 25), QDate(1980, 1, 2), QDate(2029, 7, 4)};
    for (const QLocale& locale : EveryLocale()) {
        // C stands for French here, not for its own English dates.
        if (locale.language() == QLocale::C) continue;
        const QtRegional regional(locale);
        for (const QDate& day : days) {
            const std::string text = locale.toString(day, QLocale::ShortFormat).toStdString();
            const DateTime expected{day.year(), day.month(), day.day(), 0, 0, 0};
            if (ReadDateText(regional.Rules(), text) != expected) {
                failures.Add(locale, "\"" + text + "\"");
            }
        }
    }
    EXPECT_TRUE(failures.None()) << failures;
}

}  // namespace
}  // namespace tavorel
