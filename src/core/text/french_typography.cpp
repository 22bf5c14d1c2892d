/*
 * Scans a French text once, byte by byte, and gathers a line for each break of the spacing and
 * plural rules. Each position is tried against the punctuation marks, the two quotes, the wide
 * space and "(s)", in that order, and the spaces are judged by looking back or ahead from there.
 * The scan goes on after a fault, so one text can give several.
 */
#include "core/text/french_typography.h"

namespace tavorel {
namespace {

constexpr std::string_view kWideNoBreakSpace = "\u00A0";
constexpr std::string_view kOpeningQuote = "«";
constexpr std::string_view kClosingQuote = "»";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `what` stands just before byte `end`; the size test comes first so that the subtraction
// cannot wrap below zero.
bool EndsWith(std::string_view text, std::size_t end, std::string_view what) {
    return end >= what.size() && text.substr(end - what.size(), what.size()) == what;
}

std::string Around(std::string_view text, std::size_t at) {
    const std::size_t from = at > 12 ? at - 12 : 0;
    return "« " + std::string(text.substr(from, 24)) + " »";
}

}  // namespace

std::vector<std::string> TypographyFaults(std::string_view text) {
    std::vector<std::string> faults;
    // Stepping by bytes is enough: in UTF-8 no byte inside a longer character equals an ASCII mark
    // or the first byte of a quote.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';' || c == ':' || c == '?' || c == '!') {
            if (c == ':' && i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() &&
                IsDigit(text[i + 1])) {
                continue;
            }
            if (c == ':' && text.substr(i + 1, 2) == "//") continue;
            if (!EndsWith(text, i, kNarrowNoBreakSpace)) {
                faults.push_back(std::string("no narrow no-break space before '") + c + "' in " +
                                 Around(text, i));
            } else if (EndsWith(text, i - kNarrowNoBreakSpace.size(), " ")) {
                // Reached only when the narrow space is there, so its bytes can be stepped over to
                // see what precedes it.
                faults.push_back("a space before the narrow one in " + Around(text, i));
            }
        } else if (text.substr(i, kOpeningQuote.size()) == kOpeningQuote) {
            if (text.substr(i + kOpeningQuote.size(), kNarrowNoBreakSpace.size()) !=
                kNarrowNoBreakSpace) {
                faults.push_back("no narrow no-break space after « in " + Around(text, i));
            }
        } else if (text.substr(i, kClosingQuote.size()) == kClosingQuote) {
            if (!EndsWith(text, i, kNarrowNoBreakSpace)) {
                faults.push_back("no narrow no-break space before » in " + Around(text, i));
            }
        } else if (text.substr(i, kWideNoBreakSpace.size()) == kWideNoBreakSpace) {
            // Reported wherever it stands, beside punctuation or not.
            faults.push_back("a wide no-break space, not the narrow one, in " + Around(text, i));
        } else if (text.substr(i, 3) == "(s)") {
            faults.push_back("a plural in parentheses in " + Around(text, i));
        }
    }
    return faults;
}

}  // namespace tavorel
