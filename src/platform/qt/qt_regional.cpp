#include "qt_regional.h"

#include <QDate>
#include <QTime>

#include "locale_pattern.h"
#include "posix_time_locale.h"

namespace tavorel {
namespace {

QLocale French() { return QLocale(QLocale::French, QLocale::France); }

QLocale ChosenLocale(const QLocale& locale) {
    return locale.language() == QLocale::C ? French() : locale;
}

QLocale UserLocale() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt reads the same variables here; elsewhere the system's own settings rule.
    if (IsPosixDefaultLocaleName(TimeLocaleNameFromEnvironment())) return French();
#endif
    return ChosenLocale(QLocale::system());
}

DateOrder OrderOf(const QString& shortDatePattern) {
    QString order;
    for (const QChar field : FieldOrder(shortDatePattern)) {
        if (field == u'd' || field == u'M' || field == u'y') order += field;
    }
    if (order.startsWith(u'M')) return DateOrder::MonthDayYear;
    if (order.startsWith(u'y')) return DateOrder::YearMonthDay;
    return DateOrder::DayMonthYear;
}

bool HasAmPm(const QString& timePattern) { return FieldOrder(timePattern).contains(u'a'); }

ReadingRules RulesOf(const QLocale& locale, const QString& shortDate, const QString& longTime) {
    ReadingRules rules;
    rules.order = OrderOf(shortDate);
    const QString dateSeparator = SeparatorBetweenFields(shortDate, u"dMy");
    if (!dateSeparator.isEmpty()) rules.dateSeparator = dateSeparator.toStdString();
    const QString timeSeparator = SeparatorBetweenFields(longTime, u"hHm");
    if (!timeSeparator.isEmpty()) rules.timeSeparator = timeSeparator.toStdString();
    if (HasAmPm(longTime)) {
        rules.amDesignator = locale.amText().toStdString();
        rules.pmDesignator = locale.pmText().toStdString();
    }
    for (int month = 1; month <= 12; ++month) {
        const auto at = static_cast<std::size_t>(month - 1);
        rules.monthNames[at] = locale.monthName(month, QLocale::LongFormat).toStdString();
        rules.shortMonthNames[at] = locale.monthName(month, QLocale::ShortFormat).toStdString();
    }
    return rules;
}

}  // namespace

QtRegional::QtRegional() : QtRegional(UserLocale()) {}

QtRegional::QtRegional(const QLocale& locale)
    : locale_(ChosenLocale(locale)),
      shortDate_(ShortDatePatternWithFullYear(locale_.dateFormat(QLocale::ShortFormat))),
      longTime_(LongTimePatternForFiles(locale_.timeFormat(QLocale::LongFormat))),
      longDate_(locale_.dateFormat(QLocale::LongFormat)),
      rules_(RulesOf(locale_, shortDate_, longTime_)) {}

std::string QtRegional::ShortDate(const DateTime& value) const {
    return locale_.toString(QDate(value.year, value.month, value.day), shortDate_).toStdString();
}

std::string QtRegional::LongTime(const DateTime& value) const {
    return locale_.toString(QTime(value.hour, value.minute, value.second), longTime_).toStdString();
}

std::string QtRegional::LongDate(const DateTime& value) const {
    return locale_.toString(QDate(value.year, value.month, value.day), longDate_).toStdString();
}

const ReadingRules& QtRegional::Rules() const { return rules_; }

}  // namespace tavorel
