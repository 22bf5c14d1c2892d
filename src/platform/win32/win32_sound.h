/*
 * Declares the Windows player of sound files, named by path.
 */
#pragma once

#include "core/services/window_services.h"

namespace tavorel {

class Win32Sound final : public Sound {
  public:
    void Play(const std::string& path) override;
};

}  // namespace tavorel
