#pragma once

// The user's regional date and time formats, from QLocale. Where the user keeps the POSIX
// default locale ("C"), whose dates are English by accident rather than by choice, the French
// conventions of the program's interface apply instead.
//
// The boxes' short date and long time keep the locale's order and separators in the fixed form
// that the boxes can hold and read back (core/regional/box_forms.h); the long date of the summary
// lines is the locale's own, names, digits and all.

#include <QLocale>

#include "core/regional/box_forms.h"
#include "core/regional/regional.h"

namespace tavorel {

class QtRegional final : public Regional {
  public:
    // The user's own conventions: the system locale, or French where the date and time locale
    // of the environment (LC_ALL, LC_TIME, LANG) is C or POSIX.
    QtRegional();
    // The given locale's conventions, French for QLocale::C.
    explicit QtRegional(const QLocale& locale);

    [[nodiscard]] std::string BoxDate(const DateTime& value) const override;
    [[nodiscard]] std::string BoxTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override;

  private:
    QLocale locale_;
    QString longDate_;
    ReadingRules rules_;
    BoxForms boxForms_;
};

}  // namespace tavorel
