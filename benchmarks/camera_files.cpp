/*
 * Writes 150 synthetic photos under the kept root, once, and returns their names on every call.
 * The list is built first, in the order JPEG, HEIC, RAW, and a file's place in it decides its
 * format, its date and whether it has a time offset. A mark file beside the folder ends later
 * calls before any writing.
 */
#include "camera_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "media_fixtures.h"

namespace tavorel::bench {
namespace {

using testing::Bytes;

constexpr int kJpegs = 60;
constexpr int kHeics = 60;
constexpr int kRaws = 30;
constexpr std::size_t kJpegPicture = 4'500'000;
constexpr std::size_t kHeicPicture = 2'200'000;
constexpr std::size_t kRawSensor = 14'000'000;

// What follows a picture's structure (a HEIC's tiles in a box of media data, a RAW's sensor
// data): bytes that no reader of its date need look at.
void Payload(Bytes& bytes, std::size_t count, bool asBox) {
    if (asBox) {
        // A box's size counts its own 8-byte header and is stored high byte first: 2,200,000 bytes
        // of data give 2,200,008. The sum must fit in 32 bits.
        const auto size = static_cast<std::uint32_t>(count + 8);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::byte>(size >> (24 - 8 * i)));
        for (char c : std::string_view("mdat")) bytes.push_back(static_cast<std::byte>(c));
    }
    bytes.insert(bytes.end(), count, std::byte{0x5A});
}

std::string Date(int index) {
    char date[32];
    // The remainders keep each field valid, with days from 1 to 28: index 75 gives 2019:07:20
    // 00:01:15.
    std::snprintf(date, sizeof date, "2019:07:%02d %02d:%02d:%02d", 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    return date;
}

}  // namespace

std::vector<std::string> CameraFiles(const std::string& keptRoot, std::string& folder) {
    folder = keptRoot + "/camera";
    std::vector<std::string> names;
    for (int i = 0; i < kJpegs; ++i) names.push_back("IMG_" + std::to_string(1000 + i) + ".JPG");
    for (int i = 0; i < kHeics; ++i) names.push_back("IMG_" + std::to_string(5000 + i) + ".HEIC");
    for (int i = 0; i < kRaws; ++i) names.push_back("IMG_" + std::to_string(8000 + i) + ".CR2");
    const std::string mark = keptRoot + "/camera-made";
    // The folder and names are already filled in here, so callers get the same answer whether or
    // not files are written.
    if (access(mark.c_str(), F_OK) == 0) return names;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = static_cast<int>(i);
        Bytes bytes;
        if (index < kJpegs) {
            bytes = testing::CameraJpeg(Date(index), index % 2 == 0 ? "+02:00" : "", kJpegPicture);
        } else if (index < kJpegs + kHeics) {
            bytes = testing::HeicWithExif(Date(index), index % 2 == 0 ? "+02:00" : "");
            // A HEIC is a chain of boxes, so its filler needs a box header; the RAW's is appended
            // bare.
            Payload(bytes, kHeicPicture, true);
        } else {
            bytes = testing::Cr2WithExif(Date(index));
            Payload(bytes, kRawSensor, false);
        }
        testing::WriteBytes(folder + "/" + names[i], bytes);
    }
    // Made after the last photo, so an interrupted run starts over. If it can't be created, the
    // names are still returned and the next call writes the photos again.
    const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
    return names;
}

}  // namespace tavorel::bench
