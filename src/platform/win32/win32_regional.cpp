/*
 * Reads one locale's date and time settings from Windows and turns them into the values the class
 * hands out. The constructor does this work once: it fetches each setting as text, takes the date
 * and time pictures apart with the helpers below, fills rules_ and then builds boxForms_ from it.
 * BoxDate, BoxTime and Rules answer from those two members alone, while LongDate asks the system
 * again on each call, under the same locale name.
 */
#include "win32_regional.h"

#include <string_view>
#include <utility>

#include "core/text/reading_text.h"
#include "system_text.h"
#include "system_time.h"

namespace tavorel {
namespace {

// Asks twice: a call without a buffer gives the length, the next fills the text. Both counts
// include the closing null, so "dd/MM/yyyy" reports 11 and is cut to 10. A setting that cannot be
// read gives the empty text.
std::wstring LocaleText(const wchar_t* locale, LCTYPE what) {
    const int needed = ::GetLocaleInfoEx(locale, what, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = ::GetLocaleInfoEx(locale, what, text.data(), needed);
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return text;
}

// The separator of a picture such as "dd/MM/yyyy" or "HH:mm:ss": what stands between its first
// two fields, quotes removed.
std::wstring SeparatorIn(std::wstring_view picture, std::wstring_view fieldLetters) {
    const std::size_t first = picture.find_first_of(fieldLetters);
    if (first == std::wstring_view::npos) return {};
    const std::size_t afterFirst = picture.find_first_not_of(picture[first], first);
    if (afterFirst == std::wstring_view::npos) return {};
    // In "dd/MM/yyyy" first is 0, afterFirst 2 and second 3, which leaves "/". With no second
    // field, second is npos and substr takes all that remains.
    const std::size_t second = picture.find_first_of(fieldLetters, afterFirst);
    std::wstring separator;
    for (wchar_t c : picture.substr(afterFirst, second - afterFirst)) {
        if (c != L'\'') separator += c;
    }
    return separator;
}

// What closes a picture after its last field, quotes and blanks removed: "г." for
// "d.M.yyyy 'г.'".
std::wstring ClosingWordOf(std::wstring_view picture) {
    const std::size_t last = picture.find_last_of(L"dMy");
    if (last == std::wstring_view::npos) return {};
    std::wstring word;
    for (wchar_t c : picture.substr(last + 1)) {
        if (c != L'\'' && c != L' ') word += c;
    }
    return word;
}

// Compares where each letter first stands: "M/d/yyyy" has month 0, day 2 and year 4, hence
// MonthDayYear. A missing letter gives npos, larger than any position, so an empty picture ends as
// DayMonthYear.
DateOrder OrderIn(std::wstring_view picture) {
    const std::size_t day = picture.find(L'd');
    const std::size_t month = picture.find(L'M');
    const std::size_t year = picture.find(L'y');
    if (year < day && year < month) return DateOrder::YearMonthDay;
    if (month < day) return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

// The same two calls for a function passed in, which must return its count with the closing null,
// or 0 when it fails.
template <typename Format>
std::wstring Formatted(Format format) {
    const int needed = format(nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = format(text.data(), needed);
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written - 1));
    return text;
}

// The reader compares texts in their plain form: no directional marks, ASCII digits.
std::string ForReading(const std::wstring& text) {
    return TextForReading(win32::Utf8FromWide(text));
}

}  // namespace

Win32Regional::Win32Regional(std::wstring localeName) : localeName_(std::move(localeName)) {
    const wchar_t* locale = LocaleName();
    const std::wstring shortDate = LocaleText(locale, LOCALE_SSHORTDATE);
    rules_.order = OrderIn(shortDate);
    // An empty separator must not overwrite the one ReadingRules starts with.
    if (auto separator = SeparatorIn(shortDate, L"dMy"); !separator.empty()) {
        rules_.dateSeparator = ForReading(separator);
    }
    rules_.dateSuffix = ForReading(ClosingWordOf(shortDate));
    const std::wstring longTime = LocaleText(locale, LOCALE_STIMEFORMAT);
    if (auto separator = SeparatorIn(longTime, L"Hhms"); !separator.empty()) {
        rules_.timeSeparator = ForReading(separator);
    }
    rules_.amDesignator = ForReading(LocaleText(locale, LOCALE_S1159));
    rules_.pmDesignator = ForReading(LocaleText(locale, LOCALE_S2359));
    // Windows numbers the twelve month names consecutively in both series, so month 0 is January
    // and 11 is December.
    for (int month = 0; month < 12; ++month) {
        rules_.monthNames[month] =
            ForReading(LocaleText(locale, static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + month)));
        rules_.shortMonthNames[month] =
            ForReading(LocaleText(locale, static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + month)));
    }
    // Comes last, since it needs the order and both separators settled above.
    boxForms_ = BoxFormsOf(rules_.order, rules_.dateSeparator, rules_.timeSeparator);
}

// The user's default is a null pointer; an empty string would name the invariant locale instead.
// Any other result points into localeName_.
const wchar_t* Win32Regional::LocaleName() const {
    return localeName_.empty() ? LOCALE_NAME_USER_DEFAULT : localeName_.c_str();
}

std::string Win32Regional::BoxDate(const DateTime& value) const {
    return BoxDateText(boxForms_, value);
}

std::string Win32Regional::BoxTime(const DateTime& value) const {
    return BoxTimeText(boxForms_, value);
}

// GetDateFormatEx checks the record and fails for a date the calendar lacks, which then shows as
// the empty text.
std::string Win32Regional::LongDate(const DateTime& value) const {
    const ::SYSTEMTIME date = win32::SystemTimeOf(value);
    const std::wstring text = Formatted([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LocaleName(), DATE_LONGDATE, &date, nullptr, out, size, nullptr);
    });
    return win32::Utf8FromWide(text);
}

const ReadingRules& Win32Regional::Rules() const { return rules_; }

}  // namespace tavorel
