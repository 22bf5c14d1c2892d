#pragma once

#include <memory>

#include "core/services/window_services.h"

namespace tavorel {

// The Properties sheet opens over the window, which does not exist yet when the window is
// given its services: this stands in until the real sheet is made.
class DeferredPropertiesSheet : public PropertiesSheet {
  public:
    void Set(std::unique_ptr<PropertiesSheet> sheet) { sheet_ = std::move(sheet); }
    void Open(const std::string& path) override {
        if (sheet_) sheet_->Open(path);
    }

  private:
    std::unique_ptr<PropertiesSheet> sheet_;
};

}  // namespace tavorel
