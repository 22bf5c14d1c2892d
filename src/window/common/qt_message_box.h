#pragma once

#include "core/services/window_services.h"

namespace tavorel {

// A modal message box over the active window, titled with the program's name unless told.
class QtMessageBox : public MessageService {
  public:
    MessageAnswer Show(const std::string& text, MessageStyle style,
                       const std::string& title) override;
};

}  // namespace tavorel
