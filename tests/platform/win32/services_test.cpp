#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "system_time.h"
#include "win32_clock.h"
#include "win32_files.h"
#include "win32_properties_sheet.h"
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

// Wine has no Properties sheet. The shell's failure box would hold the window until someone
// closed it, so none is shown: the sheet says it has none, once, with the file's path, and
// returns. On Windows the sheet itself opens, which no test could close.
TEST(Win32PropertiesSheet, WithoutASheetSaysSoAndReturns) {
    if (!testing::RunningUnderWine()) GTEST_SKIP() << "Windows opens the sheet itself";
    testing::TemporaryFolder folder;
    const std::wstring file = testing::CreateTestFile(folder, L"fiche \u00e9t\u00e9.txt");
    std::vector<std::string> told;
    Win32PropertiesSheet sheet(nullptr, [&told](const std::string& path) { told.push_back(path); });

    sheet.Open(testing::Utf8(file));

    EXPECT_EQ(told, std::vector<std::string>{testing::Utf8(file)});
}

}  // namespace
}  // namespace tavorel
