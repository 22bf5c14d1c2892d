#pragma once

// The folders the benchmarks work on: N empty files each, made once in a temporary folder and
// removed with it at the end.

#include <string>
#include <vector>

#include "temporary_folder.h"

namespace tavorel::bench {

class BenchFolders {
  public:
    // Makes a folder for each count.
    explicit BenchFolders(const std::vector<int>& counts);

    [[nodiscard]] std::string Folder(int count) const;
    // Where the programs started by the benchmarks keep their history of changes.
    [[nodiscard]] std::string StateFolder() const { return root_ / "state"; }
    [[nodiscard]] static std::string FileName(int index);  // in list order
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    testing::TemporaryFolder root_;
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
