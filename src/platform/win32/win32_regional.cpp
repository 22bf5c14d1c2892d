#include "win32_regional.h"

#include <string_view>

#include "system_text.h"
#include "system_time.h"

namespace tavorel {
namespace {

std::wstring LocaleText(LCTYPE what) {
    const int needed = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text.data(), needed);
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
    const std::size_t second = picture.find_first_of(fieldLetters, afterFirst);
    std::wstring separator;
    for (wchar_t c : picture.substr(afterFirst, second - afterFirst)) {
        if (c != L'\'') separator += c;
    }
    return separator;
}

DateOrder OrderIn(std::wstring_view picture) {
    const std::size_t day = picture.find(L'd');
    const std::size_t month = picture.find(L'M');
    const std::size_t year = picture.find(L'y');
    if (year < day && year < month) return DateOrder::YearMonthDay;
    if (month < day) return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

// GetDateFormatEx and GetTimeFormatEx check the record and fail for a date the calendar lacks,
// which then shows as an empty text.
template <typename Format>
std::string Formatted(Format format) {
    const int needed = format(nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = format(text.data(), needed);
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written - 1));
    return win32::Utf8FromWide(text);
}

std::string DateText(const DateTime& value, DWORD flags) {
    const ::SYSTEMTIME date = win32::SystemTimeOf(value);
    return Formatted([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &date, nullptr, out, size,
                                 nullptr);
    });
}

}  // namespace

Win32Regional::Win32Regional() {
    const std::wstring shortDate = LocaleText(LOCALE_SSHORTDATE);
    rules_.order = OrderIn(shortDate);
    if (auto separator = SeparatorIn(shortDate, L"dMy"); !separator.empty()) {
        rules_.dateSeparator = win32::Utf8FromWide(separator);
    }
    if (auto separator = SeparatorIn(LocaleText(LOCALE_STIMEFORMAT), L"Hhms"); !separator.empty()) {
        rules_.timeSeparator = win32::Utf8FromWide(separator);
    }
    rules_.amDesignator = win32::Utf8FromWide(LocaleText(LOCALE_S1159));
    rules_.pmDesignator = win32::Utf8FromWide(LocaleText(LOCALE_S2359));
    for (int month = 0; month < 12; ++month) {
        rules_.monthNames[month] =
            win32::Utf8FromWide(LocaleText(static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + month)));
        rules_.shortMonthNames[month] =
            win32::Utf8FromWide(LocaleText(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + month)));
    }
}

std::string Win32Regional::ShortDate(const DateTime& value) const {
    return DateText(value, DATE_SHORTDATE);
}

std::string Win32Regional::LongDate(const DateTime& value) const {
    return DateText(value, DATE_LONGDATE);
}

std::string Win32Regional::LongTime(const DateTime& value) const {
    const ::SYSTEMTIME time = win32::SystemTimeOf(value);
    return Formatted([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, out, size);
    });
}

const ReadingRules& Win32Regional::Rules() const { return rules_; }

}  // namespace tavorel
