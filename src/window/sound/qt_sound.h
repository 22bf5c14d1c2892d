#pragma once

// Feedback sounds through Qt Multimedia. Each wave file gets one QSoundEffect, kept for the
// run, so a repeated sound is decoded once and starts at once.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "core/services/window_services.h"

class QAudioDevice;
class QSoundEffect;

namespace tavorel {

class QtSound final : public Sound {
  public:
    QtSound();
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    // Returns at once. A missing file plays nothing, and so does a machine without an audio
    // output: the sound is a courtesy, its absence no failure.
    void Play(const std::string& path) override;

    // The wave files loaded so far, one effect each; none where there is no audio output.
    [[nodiscard]] std::size_t LoadedCount() const { return effects_.size(); }

  private:
    QSoundEffect& EffectFor(const std::string& path, const QAudioDevice& output);

    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace tavorel
