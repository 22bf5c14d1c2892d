/*
 * Makes one folder of empty files per requested count under a temporary root, names each folder
 * after its count, and gives the benchmarks the matching paths and file names. Folders()
 * dereferences the pointer SetFolders stored, so SetFolders must come first and its object must
 * outlive the use.
 */
#include "bench_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace tavorel::bench {
namespace {

const BenchFolders* current = nullptr;

}  // namespace

BenchFolders::BenchFolders(const std::vector<int>& counts) {
    for (int count : counts) {
        const std::string folder = Folder(count);
        // A count given twice fails here, since the folder then exists; from there on no more
        // files are made.
        if (mkdir(folder.c_str(), 0755) != 0) ok_ = false;
        for (int i = 0; i < count && ok_; ++i) {
            const std::string path = folder + "/" + FileName(i);
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                ok_ = false;
            else
                close(fd);
        }
    }
}

std::string BenchFolders::Folder(int count) const { return root_ / std::to_string(count); }

std::string BenchFolders::FileName(int index) {
    char name[32];
    // Six padded digits keep name order equal to index order: 42 gives fichier000042.txt.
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
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        // chmod stands before && ok so that it still runs for the files after a failure.
        ok = chmod((folder + "/" + BenchFolders::FileName(i)).c_str(), 0644) == 0 && ok;
    }
    return ok;
}

}  // namespace tavorel::bench
