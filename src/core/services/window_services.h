#pragma once

// What the window asks of the desktop beyond its own controls. Tests put scripted ones in place.
// Threads: the window's thread only, as the dialogs and sounds they are.

#include <string>

namespace tavorel {

// The values are those of the classic message box styles: 0 OK alone, 48 OK with the
// exclamation icon (Tavorel's reports of failed changes), 49 OK and Cancel with it, 52 Yes and
// No with it (a question that the buttons answer).
enum class MessageStyle {
    OkOnly = 0,
    OkExclamation = 48,
    OkCancelExclamation = 49,
    YesNoExclamation = 52
};
// Yes and No are the answers of YesNoExclamation, Ok and Cancel those of the others.
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Modal. An empty title means the program's title.
    virtual MessageAnswer Show(const std::string& text, MessageStyle style,
                               const std::string& title) = 0;
};

class Sound {
  public:
    virtual ~Sound() = default;
    // Plays a wave file without waiting; a missing file plays nothing, never a default sound.
    virtual void Play(const std::string& path) = 0;
};

class PropertiesSheet {
  public:
    virtual ~PropertiesSheet() = default;
    // Opens the desktop's properties of a file and returns at once.
    virtual void Open(const std::string& path) = 0;
};

}  // namespace tavorel
