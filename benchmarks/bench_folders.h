#pragma once

// The folders the benchmarks work on: N empty files each, made once in a temporary folder and
// removed with it at the end; the folder and the tree of a million files are made once and kept
// between runs under the build folder, since making them takes longer than measuring them.

#include <string>
#include <vector>

#include "temporary_folder.h"

namespace tavorel::bench {

inline constexpr int kMillion = 1'000'000;
// The tree of a million files: this many folders of this many files each.
inline constexpr int kTreeFolders = 1000;
inline constexpr int kTreeFilesEach = kMillion / kTreeFolders;

class BenchFolders {
  public:
    // Makes a folder for each count; kMillion is the kept folder, made where it is missing.
    BenchFolders(const std::vector<int>& counts, const std::string& keptRoot);

    [[nodiscard]] std::string Folder(int count) const;
    // Where the programs started by the benchmarks keep their history of changes.
    [[nodiscard]] std::string StateFolder() const { return root_ / "state"; }
    // The kept tree of a million files, kTreeFolders folders of kTreeFilesEach.
    [[nodiscard]] std::string Tree() const { return keptRoot_ + "/tree"; }
    [[nodiscard]] static std::string FileName(int index);  // in list order
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    testing::TemporaryFolder root_;
    std::string keptRoot_;
    bool ok_ = true;
};

// The folders of this run, made by main() before the first benchmark.
[[nodiscard]] const BenchFolders& Folders();
void SetFolders(const BenchFolders* folders);

// The names of a folder's files, to hand to a reference tool in one argument list.
[[nodiscard]] std::vector<std::string> FileNames(int count);

// Every file writable again by its owner, as a pass that sets read-only expects to find them.
[[nodiscard]] bool MakeWritable(const std::string& folder, int count);

}  // namespace tavorel::bench
