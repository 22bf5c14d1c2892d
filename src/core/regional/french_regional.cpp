#include "core/regional/french_regional.h"

namespace tavorel {

RegionalPatterns FrenchPatterns() {
    RegionalPatterns p;
    p.shortDate = "dd/MM/yyyy";
    p.longTime = "HH:mm:ss";
    p.longDate = "dddd d MMMM yyyy";
    p.dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    p.shortDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    p.rules.order = DateOrder::DayMonthYear;
    p.rules.dateSeparator = "/";
    p.rules.timeSeparator = ":";
    p.rules.monthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                          "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    p.rules.shortMonthNames = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                               "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    return p;
}

}  // namespace tavorel
