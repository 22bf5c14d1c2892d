#include "core/regional/box_forms.h"

#include "core/text/reading_text.h"

namespace tavorel {
namespace {

// A separator the reader always knows again, whatever the locale's own: letters ("時", "h"),
// blanks and quotes are fields or literals of a long form, not separators of a box.
bool IsPlainSeparator(std::string_view text) {
    return text.size() == 1 &&
           std::string_view("/-.:").find(text.front()) != std::string_view::npos;
}

std::string SeparatorOr(std::string_view localeSeparator, std::string_view fallback) {
    std::string separator = TextForReading(localeSeparator);
    std::erase_if(separator, [](char c) { return c == ' ' || c == '\t'; });
    return IsPlainSeparator(separator) ? separator : std::string(fallback);
}

void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

void AppendFourDigits(std::string& out, int value) {
    AppendTwoDigits(out, value / 100);
    AppendTwoDigits(out, value % 100);
}

}  // namespace

BoxForms BoxFormsOf(DateOrder order, std::string_view dateSeparator,
                    std::string_view timeSeparator) {
    const std::string_view dateFallback = order == DateOrder::YearMonthDay ? "-" : "/";
    return BoxForms{order, SeparatorOr(dateSeparator, dateFallback),
                    SeparatorOr(timeSeparator, ":")};
}

std::string BoxDateText(const BoxForms& forms, const DateTime& value) {
    std::string day;
    std::string month;
    std::string year;
    AppendTwoDigits(day, value.day);
    AppendTwoDigits(month, value.month);
    AppendFourDigits(year, value.year);
    const std::string& sep = forms.dateSeparator;
    switch (forms.order) {
        case DateOrder::MonthDayYear:
            return month + sep + day + sep + year;
        case DateOrder::YearMonthDay:
            return year + sep + month + sep + day;
        case DateOrder::DayMonthYear:
            break;
    }
    return day + sep + month + sep + year;
}

std::string BoxTimeText(const BoxForms& forms, const DateTime& value) {
    std::string text;
    text.reserve(12);
    AppendTwoDigits(text, value.hour);
    text += forms.timeSeparator;
    AppendTwoDigits(text, value.minute);
    text += forms.timeSeparator;
    AppendTwoDigits(text, value.second);
    return text;
}

}  // namespace tavorel
