#pragma once

// The user's regional date and time formats, from QLocale. Where the user keeps the POSIX
// default locale ("C"), whose dates are English by accident rather than by choice, the French
// conventions of the program's interface apply instead.

#include <QLocale>
#include <QString>

#include "core/regional.h"

namespace tavorel {

class QtRegional final : public Regional {
  public:
    // The user's own conventions: the system locale, or French where the date and time locale
    // of the environment (LC_ALL, LC_TIME, LANG) is C or POSIX.
    QtRegional();
    // The given locale's conventions, French for QLocale::C.
    explicit QtRegional(const QLocale& locale);

    [[nodiscard]] std::string ShortDate(const DateTime& value) const override;
    [[nodiscard]] std::string LongTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override;

    // The patterns in QLocale's syntax, as the three texts above are written.
    [[nodiscard]] const QString& ShortDatePattern() const { return shortDate_; }
    [[nodiscard]] const QString& LongTimePattern() const { return longTime_; }
    [[nodiscard]] const QString& LongDatePattern() const { return longDate_; }

  private:
    QLocale locale_;
    QString shortDate_;
    QString longTime_;
    QString longDate_;
    ReadingRules rules_;
};

}  // namespace tavorel
