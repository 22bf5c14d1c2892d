/*
 * Turns a QLocale into the rules for reading typed dates and times and the forms for showing them.
 * The locale is settled first, with French standing in for C; the constructor then takes its short
 * date and long time patterns apart once, and later calls only use the stored results.
 */
#include "qt_regional.h"

#include <QDate>

#include "core/text/reading_text.h"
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
    // The first letter decides: "M/d/yy" gives "Mdy" and so MonthDayYear, "yyyy-MM-dd" gives "yMd"
    // and so YearMonthDay. Anything else, an empty pattern included, counts as DayMonthYear.
    if (order.startsWith(u'M')) return DateOrder::MonthDayYear;
    if (order.startsWith(u'y')) return DateOrder::YearMonthDay;
    return DateOrder::DayMonthYear;
}

bool HasAmPm(const QString& timePattern) { return FieldOrder(timePattern).contains(u'a'); }

// Texts of the rules in the form that the reader compares them with.
std::string ForReading(const QString& text) { return TextForReading(text.toStdString()); }

ReadingRules RulesOf(const QLocale& locale) {
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    ReadingRules rules;
    rules.order = OrderOf(shortDate);
    const QString dateSeparator = SeparatorBetweenFields(shortDate, u"dMy");
    // A pattern with no separator keeps the value that ReadingRules starts with; the box forms are
    // built from the same field.
    if (!dateSeparator.isEmpty()) rules.dateSeparator = ForReading(dateSeparator);
    rules.dateSuffix = ForReading(TextAfterLastField(shortDate).trimmed());
    const QString timeSeparator = SeparatorBetweenFields(longTime, u"hHm");
    if (!timeSeparator.isEmpty()) rules.timeSeparator = ForReading(timeSeparator);
    if (HasAmPm(longTime)) {
        rules.amDesignator = ForReading(locale.amText());
        rules.pmDesignator = ForReading(locale.pmText());
    }
    for (int month = 1; month <= 12; ++month) {
        // QLocale counts months from 1 and the arrays from 0, so December, 12, goes to index 11.
        const auto at = static_cast<std::size_t>(month - 1);
        rules.monthNames[at] = ForReading(locale.monthName(month, QLocale::LongFormat));
        rules.shortMonthNames[at] = ForReading(locale.monthName(month, QLocale::ShortFormat));
    }
    return rules;
}

}  // namespace

QtRegional::QtRegional() : QtRegional(UserLocale()) {}

// Members are initialized in the order the class declares them, each from earlier ones: locale_
// feeds longDate_ and rules_, and rules_ feeds boxForms_. Moving a field in the class could make
// one read another before it is built.
QtRegional::QtRegional(const QLocale& locale)
    : locale_(ChosenLocale(locale)),
      longDate_(locale_.dateFormat(QLocale::LongFormat)),
      rules_(RulesOf(locale_)),
      boxForms_(BoxFormsOf(rules_.order, rules_.dateSeparator, rules_.timeSeparator)) {}

std::string QtRegional::BoxDate(const DateTime& value) const {
    return BoxDateText(boxForms_, value);
}

std::string QtRegional::BoxTime(const DateTime& value) const {
    return BoxTimeText(boxForms_, value);
}

std::string QtRegional::LongDate(const DateTime& value) const {
    return locale_.toString(QDate(value.year, value.month, value.day), longDate_).toStdString();
}

const ReadingRules& QtRegional::Rules() const { return rules_; }

}  // namespace tavorel
