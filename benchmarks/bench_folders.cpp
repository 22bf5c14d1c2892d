/*
 * Fills folders with empty files for the benchmarks to change, the smaller counts under a
 * temporary folder and kMillion under the kept root. The constructor goes through the requested
 * counts and gathers the outcome in ok_, which has to be read before the folders are used. Making,
 * listing and chmod take their names from FileName, so an index means the same file throughout.
 * SetFolders then publishes the object that Folders() hands out.
 */
#include "bench_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace tavorel::bench {
namespace {

// Not owned, and null until SetFolders is called. Folders() dereferences it unchecked, so the
// object must be set first and outlive the benchmarks.
const BenchFolders* current = nullptr;

bool MakeEmptyFiles(const std::string& folder, int count) {
    // An existing folder is accepted, and the opens below lack O_EXCL, so a run that was stopped
    // can go over its own files again.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const int fd = openat(directory, BenchFolders::FileName(i).c_str(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            ok = false;
        else
            close(fd);
    }
    close(directory);
    return ok;
}

// The kept folder and tree, made on several threads where a mark beside them says they are not
// whole (a run stopped while making them starts again).
bool MakeKept(const std::string& root) {
    const std::string mark = root + "/made";
    if (access(mark.c_str(), F_OK) == 0) return true;
    std::error_code failed;
    std::filesystem::create_directories(root + "/tree", failed);
    if (failed) return false;
    std::fprintf(stderr, "tavorel_bench: making the folder and the tree of %d files in %s, once\n",
                 kMillion, root.c_str());
    std::atomic<bool> ok = MakeEmptyFiles(root + "/" + std::to_string(kMillion), kMillion);
    std::atomic<int> next = 0;
    std::vector<std::thread> makers;
    for (int t = 0; t < 6; ++t) {
        makers.emplace_back([&] {
            // The shared counter gives each thread a folder number no other gets. A failure clears
            // ok, and the others stop before their next folder.
            for (int folder = next++; folder < kTreeFolders && ok; folder = next++) {
                char name[32];
                std::snprintf(name, sizeof name, "/tree/dossier%04d", folder);
                if (!MakeEmptyFiles(root + name, kTreeFilesEach)) ok = false;
            }
        });
    }
    for (std::thread& maker : makers) maker.join();
    if (!ok) return false;
    // Written after the joins and only on success, since its presence alone makes later runs skip
    // the making.
    const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

BenchFolders::BenchFolders(const std::vector<int>& counts, const std::string& keptRoot)
    : keptRoot_(keptRoot) {
    for (int count : counts) {
        if (count == kMillion) {
            ok_ = MakeKept(keptRoot_) && ok_;
            continue;
        }
        // The call stands left of && so that it runs even after an earlier count failed.
        ok_ = MakeEmptyFiles(Folder(count), count) && ok_;
    }
}

std::string BenchFolders::Folder(int count) const {
    if (count == kMillion) return keptRoot_ + "/" + std::to_string(kMillion);
    return root_ / std::to_string(count);
}

std::string BenchFolders::FileName(int index) {
    char name[32];
    // Zero padding keeps name order equal to index order up to 999999: 42 gives fichier000042.txt.
    std::snprintf(name, sizeof name, "fichier%06d.txt", index);
    return name;
}

const BenchFolders& Folders() { return *current; }
void SetFolders(const BenchFolders* folders) { current = folders; }

std::vector<std::string> FileNames(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back(BenchFolders::FileName(i));
    return names;
}

bool MakeWritable(const std::string& folder, int count) {
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        ok = fchmodat(directory, BenchFolders::FileName(i).c_str(), 0644, 0) == 0 && ok;
    }
    close(directory);
    return ok;
}

}  // namespace tavorel::bench
