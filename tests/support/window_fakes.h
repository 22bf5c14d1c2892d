#pragma once

// Stand-ins for the window's services in tests and benchmarks: a scripted message box, a
// recording sound and Properties sheet, and a settable clock.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/services/window_services.h"
#include "core/time/clock.h"

namespace tavorel::testing {

struct ShownMessage {
    std::string text;
    MessageStyle style;
    std::string title;
};

class ScriptedMessageBox : public MessageService {
  public:
    MessageAnswer Show(const std::string& text, MessageStyle style,
                       const std::string& title) override {
        shown.push_back({text, style, title});
        if (onShow) onShow();
        if (answers.empty()) {
            return style == MessageStyle::YesNoExclamation ? MessageAnswer::Yes : MessageAnswer::Ok;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<MessageAnswer> answers;
    std::vector<ShownMessage> shown;
    std::function<void()> onShow;
};

class RecordingSound : public Sound {
  public:
    void Play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

class RecordingPropertiesSheet : public PropertiesSheet {
  public:
    void Open(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
};

// Each reading returns the next time in the list, the last one repeating.
class SettableClock : public Clock {
  public:
    DateTime Now() const override {
        const DateTime now = times.front();
        if (times.size() > 1) times.pop_front();
        return now;
    }
    mutable std::deque<DateTime> times{DateTime{2007, 12, 25, 14, 30, 0}};
};

}  // namespace tavorel::testing
