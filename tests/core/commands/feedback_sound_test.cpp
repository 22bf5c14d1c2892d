/*
 * Checks where a feedback sound is looked for and which place is taken. FeedbackSoundPlaces builds
 * the candidate paths from the program's folder, and FindFeedbackSound tries them in order through
 * a question put to its caller. The first table fixes the paths for several shapes of folder; the
 * second replaces the disk with a set of paths, and its test also checks what was asked.
 */
#include "core/commands/feedback_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tavorel {
namespace {

struct PlacesCase {
    const char* name;
    const char* programFolder;
    std::vector<std::string> places;
};
void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.name; }

class FeedbackSoundPlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(FeedbackSoundPlacesTest, OwnFolderThenShareBesideIt) {
    EXPECT_EQ(FeedbackSoundPlaces(GetParam().programFolder, "succes.wav"), GetParam().places);
}

// The second place swaps the folder's last name for share/tavorel: /usr/bin gives
// /usr/share/tavorel. A trailing separator is ignored, and a root stands as its own parent. A
// folder ending in . or .. gets /.. added instead, since cutting the last name from /opt/x/..
// would give /opt/x, which is below it and not above.
INSTANTIATE_TEST_SUITE_P(
    Folders, FeedbackSoundPlacesTest,
    testing::Values(
        PlacesCase{"InstalledInUsrBin",
                   "/usr/bin",
                   {"/usr/bin/succes.wav", "/usr/share/tavorel/succes.wav"}},
        PlacesCase{"UnpackedUnderATemporaryFolder",
                   "/tmp/x/usr/bin",
                   {"/tmp/x/usr/bin/succes.wav", "/tmp/x/usr/share/tavorel/succes.wav"}},
        PlacesCase{"TrailingSeparator",
                   "/opt/tavorel/bin/",
                   {"/opt/tavorel/bin/succes.wav", "/opt/tavorel/share/tavorel/succes.wav"}},
        PlacesCase{
            "FolderRightUnderTheRoot", "/bin", {"/bin/succes.wav", "/share/tavorel/succes.wav"}},
        PlacesCase{"TheRootItself", "/", {"/succes.wav", "/share/tavorel/succes.wav"}},
        PlacesCase{"WindowsFolder",
                   "C:\\Program Files\\Tavorel",
                   {"C:\\Program Files\\Tavorel/succes.wav",
                    "C:\\Program Files/share/tavorel/succes.wav"}},
        PlacesCase{"WindowsFolderUnderADrive",
                   "C:\\Tavorel",
                   {"C:\\Tavorel/succes.wav", "C:\\share/tavorel/succes.wav"}},
        PlacesCase{"WindowsDriveRoot", "C:\\", {"C:\\succes.wav", "C:\\share/tavorel/succes.wav"}},
        // The program's folder when the system cannot tell it: nothing above it is known
        // by its text.
        PlacesCase{"CurrentFolder", ".", {"./succes.wav", "./../share/tavorel/succes.wav"}},
        PlacesCase{"FolderEndingInDotDot",
                   "/opt/x/..",
                   {"/opt/x/../succes.wav", "/opt/x/../../share/tavorel/succes.wav"}},
        PlacesCase{"NonAsciiFolder",
                   "/home/h\xC3\xA9l\xC3\xA8ne/bin",
                   {"/home/h\xC3\xA9l\xC3\xA8ne/bin/succes.wav",
                    "/home/h\xC3\xA9l\xC3\xA8ne/share/tavorel/succes.wav"}}),
    [](const testing::TestParamInfo<PlacesCase>& info) { return info.param.name; });

struct FindCase {
    const char* name;
    // The whole of the pretended disk: a path not listed here does not exist.
    std::set<std::string> files;
    std::string found;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindFeedbackSoundTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindFeedbackSoundTest, FirstPlaceHoldingTheFile) {
    const std::set<std::string>& files = GetParam().files;
    std::vector<std::string> asked;
    // Notes each path asked about before answering, so the order of the search can be checked as
    // well as its result.
    const std::string found = FindFeedbackSound("/usr/bin", "Ok.wav", [&](const std::string& p) {
        asked.push_back(p);
        return files.count(p) != 0;
    });
    EXPECT_EQ(found, GetParam().found);
    // Looked for in order, and no further than the first place that holds it.
    const std::vector<std::string> places = FeedbackSoundPlaces("/usr/bin", "Ok.wav");
    ASSERT_FALSE(asked.empty());
    // Must hold before the comparison below: std::equal runs over the length of asked and would
    // read past the end of places if asked were longer.
    ASSERT_LE(asked.size(), places.size());
    EXPECT_TRUE(std::equal(asked.begin(), asked.end(), places.begin()));
    // When no place holds the file, the path in the program's own folder is still what comes back,
    // though the last path asked may be another, so this holds only for a file found.
    if (files.count(found) != 0) {
        EXPECT_EQ(asked.back(), found);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FindFeedbackSoundTest,
    testing::Values(
        FindCase{"OnlyInOwnFolder", {"/usr/bin/Ok.wav"}, "/usr/bin/Ok.wav"},
        FindCase{"OnlyInShare", {"/usr/share/tavorel/Ok.wav"}, "/usr/share/tavorel/Ok.wav"},
        FindCase{"OwnFolderWinsOverShare",
                 {"/usr/bin/Ok.wav", "/usr/share/tavorel/Ok.wav"},
                 "/usr/bin/Ok.wav"},
        FindCase{"OtherSoundOnlyIsNotTaken", {"/usr/share/tavorel/succes.wav"}, "/usr/bin/Ok.wav"},
        FindCase{"NowhereGivesOwnFolder", {}, "/usr/bin/Ok.wav"}),
    [](const testing::TestParamInfo<FindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavorel
