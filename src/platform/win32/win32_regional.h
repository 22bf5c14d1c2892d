#pragma once

#include <string>

#include "core/regional/box_forms.h"
#include "core/regional/regional.h"

namespace tavorel {

// The user's formats as set in Windows' regional settings, read once when made. The boxes'
// short date and long time keep the user's order and separators in the fixed form that the
// boxes hold and read back (core/regional/box_forms.h); the long date is the system's own.
class Win32Regional final : public Regional {
  public:
    // The user's own settings.
    Win32Regional() : Win32Regional(std::wstring()) {}
    // A locale by name ("fr-CA"); an empty name is the user's own.
    explicit Win32Regional(std::wstring localeName);

    [[nodiscard]] std::string BoxDate(const DateTime& value) const override;
    [[nodiscard]] std::string BoxTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override;

  private:
    [[nodiscard]] const wchar_t* LocaleName() const;

    std::wstring localeName_;
    ReadingRules rules_;
    BoxForms boxForms_;
};

}  // namespace tavorel
