#pragma once

#include <string>

#include "temporary_folder.h"
#include "test_files.h"

namespace tavorel::testing {

// A file system made in an image file (or in memory, for tmpfs) for one test and mounted in a
// temporary folder; unmounted again afterwards. `whyNot` says why it could not be, for the skip
// message. `options` are tmpfs's mount options ("size=64k", "nr_inodes=4").
class MountedImage {
  public:
    // FuseFat: a FAT image through fusefat, the FUSE driver that mounts one without root's mount.
    enum class Kind { Ntfs, FuseFat, ReadOnlyExt4, Tmpfs };
    explicit MountedImage(Kind kind, const std::string& options = {});
    ~MountedImage();
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& whyNot() const { return whyNot_; }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return mountPoint_ + "/" + name;
    }

  private:
    TemporaryFolder folder_;
    std::string mountPoint_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace tavorel::testing
