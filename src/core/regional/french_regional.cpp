#include "core/regional/french_regional.h"

namespace tavorel {

RegionalPatterns FrenchPatterns() {
    // Built in one initialiser, each text constructed in place: assigning a short literal to a
    // string already set (the rules' default separators) makes GCC 12 warn falsely under -O2
    // and _FORTIFY_SOURCE (-Wrestrict in char_traits::copy, its bug 105329).
    return {
        .shortDate = "dd/MM/yyyy",
        .longTime = "HH:mm:ss",
        .longDate = "dddd d MMMM yyyy",
        .dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
        .shortDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
        .rules =
            {
                .order = DateOrder::DayMonthYear,
                .dateSeparator = "/",
                .dateSuffix = {},
                .timeSeparator = ":",
                .amDesignator = {},  // a 24-hour clock
                .pmDesignator = {},
                .monthNames = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                               "août", "septembre", "octobre", "novembre", "décembre"},
                .shortMonthNames = {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.",
                                    "août", "sept.", "oct.", "nov.", "déc."},
            },
    };
}

}  // namespace tavorel
