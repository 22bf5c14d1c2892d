#include "win32_sound.h"

// After our headers: windows.h's macros (MessageBox, DrawText, ...) must not rename names of ours.
#include <windows.h>
// Builds on the types of windows.h.
#include <mmsystem.h>

#include "system_text.h"

namespace tavorel {

void Win32Sound::Play(const std::string& path) {
    const auto wide = win32::WideFromUtf8(path);
    if (!wide) return;
    // Asynchronous: the window goes on at once. No default sound: a missing file is silence, and
    // the result says no more than that, so it is not looked at.
    static_cast<void>(
        ::PlaySoundW(wide->c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
}

}  // namespace tavorel
