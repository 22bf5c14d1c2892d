#pragma once

// Photos of the size and structure cameras and phones write, made by the benchmarks once and
// kept with the folders of a million files: multi-megabyte JPEGs whose EXIF block holds a
// camera maker's note and a thumbnail, phones' HEIC pictures with their picture data, and
// Canon RAW files (CR2) with their sensor data.

#include <string>
#include <vector>

namespace tavorel::bench {

// Makes the folder under `keptRoot` where it is not whole; the names of its files.
[[nodiscard]] std::vector<std::string> CameraFiles(const std::string& keptRoot,
                                                   std::string& folder);

}  // namespace tavorel::bench
