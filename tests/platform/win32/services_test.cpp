#include <gtest/gtest.h>
#include <windows.h>

#include "system_time.h"
#include "win32_clock.h"
#include "win32_files.h"
#include "win32_sound.h"

namespace tavorel {
namespace {

TEST(Win32Clock, GivesTheLocalTimeOfTheSystem) {
    ::SYSTEMTIME before{};
    ::SYSTEMTIME after{};
    const Win32Clock clock;

    ::GetLocalTime(&before);
    const DateTime now = clock.Now();
    ::GetLocalTime(&after);

    EXPECT_TRUE(IsValidDateTime(now));
    DateTime first = win32::DateTimeOf(before);
    DateTime last = win32::DateTimeOf(after);
    EXPECT_LE(first, now);
    EXPECT_LE(now, last);
}

// No sound device is needed: a missing file must play nothing and return, never fall back to the
// system's default sound or wait for it.
TEST(Win32Sound, AMissingFileIsSilentAndReturns) {
    testing::TemporaryFolder folder;
    Win32Sound sound;
    sound.Play(folder / "absent.wav");
    sound.Play("");
    sound.Play("\xff\xfe.wav");
    SUCCEED();
}

}  // namespace
}  // namespace tavorel
