#pragma once

// Stand-ins for the window's services in tests: a scripted message box, a recording sound and
// Properties sheet, a settable clock, and a file system that forwards to the real one while a
// test plays tricks on it (its own drives, a file removed in the middle of a pass).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/file_system.h"
#include "core/window_services.h"

namespace tavorel::testing {

struct ShownMessage {
    std::string text;
    MessageStyle style;
    std::string title;
};

class ScriptedMessageBox : public MessageBox {
  public:
    MessageAnswer Show(const std::string& text, MessageStyle style,
                       const std::string& title) override {
        shown.push_back({text, style, title});
        if (onShow) onShow();
        if (answers.empty()) return MessageAnswer::Ok;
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

class TrickFileSystem : public FileSystem {
  public:
    explicit TrickFileSystem(FileSystem& real) : real_(real) {}

    TimesReading ReadTimes(const std::string& path) const override { return real_.ReadTimes(path); }
    TimesWriting WriteTimes(const std::string& path, const FileTimes& times) override {
        if (beforeWrite) beforeWrite(path);
        ++writes;
        return real_.WriteTimes(path, times);
    }
    AttributesReading ReadAttributes(const std::string& path) const override {
        return real_.ReadAttributes(path);
    }
    FileFailure WriteAttributes(const std::string& path, int value) override {
        if (beforeWrite) beforeWrite(path);
        ++writes;
        return real_.WriteAttributes(path, value);
    }
    void BeginBatch() override { real_.BeginBatch(); }
    FileFailure EndBatch() override { return real_.EndBatch(); }
    bool ListFolder(const std::string& path, FolderContents& out) const override {
        return real_.ListFolder(path, out);
    }
    bool IsFolder(const std::string& path) const override { return real_.IsFolder(path); }
    bool IsFile(const std::string& path) const override { return real_.IsFile(path); }
    std::vector<Drive> Drives() const override { return drives.empty() ? real_.Drives() : drives; }
    std::string ProgramFolder() const override { return programFolder; }

    std::string programFolder = "/opt/tavorel";

    std::vector<Drive> drives;
    std::function<void(const std::string&)> beforeWrite;
    int writes = 0;

  private:
    FileSystem& real_;
};

}  // namespace tavorel::testing
