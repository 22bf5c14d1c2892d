#pragma once

// The window's services in the benchmarks: the real file system, clock and local time, fixed
// French formats, and a user who answers OK to every message box. No sound is played and no
// Properties sheet opened, since neither is part of what is measured.

#include <string>

#include "core/french_regional.h"
#include "core/window_services.h"
#include "posix_clock.h"
#include "posix_file_system.h"
#include "posix_time_zone.h"

namespace tavorel::bench {

class AnswerOk : public MessageBox {
  public:
    MessageAnswer Show(const std::string& text, MessageStyle, const std::string&) override {
        ++shown;
        last = text;
        return MessageAnswer::Ok;
    }
    int shown = 0;
    std::string last;
};

class Silence : public Sound {
  public:
    void Play(const std::string&) override { ++played; }
    int played = 0;
};

class NoSheet : public PropertiesSheet {
  public:
    void Open(const std::string&) override {}
};

struct BenchServices {
    FrenchRegional regional;
    PosixTimeZone timeZone;
    PosixClock clock{timeZone};
    PosixFileSystem fileSystem;
    AnswerOk messageBox;
    Silence sound;
    NoSheet propertiesSheet;
};

}  // namespace tavorel::bench
