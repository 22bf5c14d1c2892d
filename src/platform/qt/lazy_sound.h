#pragma once

// Feedback sounds, with the player (QtSound, in a module of its own) loaded at the first sound
// rather than at start: linking Qt Multimedia and PulseAudio into the program, and their
// libraries' relocations, cost every start several milliseconds for a sound that may never be
// played.

#include <QString>
#include <string>
#include <vector>

#include "core/services/window_services.h"
#include "lazy_module.h"

namespace tavorel {

class LazySound final : public Sound {
  public:
    // The module built with the program: where it is installed beside the program, else (in a
    // build that runs from its build tree) where the build left it.
    LazySound();
    // The first of `modulePaths` that loads.
    explicit LazySound(std::vector<QString> modulePaths);
    ~LazySound() override;
    LazySound(const LazySound&) = delete;
    LazySound& operator=(const LazySound&) = delete;

    // Returns at once. A missing file plays nothing and loads nothing; so does every sound
    // where the module cannot be loaded, since a sound is a courtesy, its absence no failure.
    void Play(const std::string& path) override;

    // Loads the player now, as the first sound would (once: a module that did not load is not
    // tried again). The module it came from; empty where none loads.
    QString LoadPlayer();

    // Whether the player module has been loaded.
    [[nodiscard]] bool PlayerLoaded() const { return player_.IfLoaded() != nullptr; }

  private:
    LazyModule<Sound> player_;
};

}  // namespace tavorel
