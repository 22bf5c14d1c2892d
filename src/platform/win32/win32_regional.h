#pragma once

#include "core/regional.h"

namespace tavorel {

// The user's formats as set in Windows' regional settings, read once when made.
class Win32Regional final : public Regional {
  public:
    Win32Regional();
    [[nodiscard]] std::string ShortDate(const DateTime& value) const override;
    [[nodiscard]] std::string LongTime(const DateTime& value) const override;
    [[nodiscard]] std::string LongDate(const DateTime& value) const override;
    [[nodiscard]] const ReadingRules& Rules() const override;

  private:
    ReadingRules rules_;
};

}  // namespace tavorel
