#include "mounted_image.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorel::testing {
namespace {

constexpr off_t kImageSize = 16 * 1024 * 1024;

}  // namespace

MountedImage::MountedImage(Kind kind, const std::string& options) : mountPoint_(folder_ / "mnt") {
    if (geteuid() != 0) {
        whyNot_ = "mounting a file system needs root";
        return;
    }
    if (kind == Kind::Tmpfs) {
        if (mkdir(mountPoint_.c_str(), 0755) != 0 ||
            mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            whyNot_ = "cannot mount a tmpfs with " + options;
            return;
        }
        mounted_ = true;
        return;
    }
    const std::string image = folder_ / "disk.img";
    WriteFile(image, "");
    // Sparse: the image takes no more room than what is written into it.
    if (mkdir(mountPoint_.c_str(), 0755) != 0 || truncate(image.c_str(), kImageSize) != 0) {
        whyNot_ = "cannot make the image file";
        return;
    }

    if (kind == Kind::Ntfs) {
        const std::string mkntfs = FindProgram("mkntfs");
        const std::string ntfs3g = FindProgram("ntfs-3g");
        if (mkntfs.empty() || ntfs3g.empty()) {
            whyNot_ = "mkntfs or ntfs-3g is not installed (Debian package ntfs-3g)";
            return;
        }
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            whyNot_ = "no usable /dev/fuse";
            return;
        }
        if (!Run(mkntfs, {"-F", "-Q", image})) {
            whyNot_ = "mkntfs failed";
            return;
        }
        if (!Run(ntfs3g, {image, mountPoint_})) {
            whyNot_ = "ntfs-3g could not mount the image";
            return;
        }
    } else if (kind == Kind::FuseFat) {
        const std::string mkfs = FindProgram("mkfs.vfat");
        const std::string fusefat = FindProgram("fusefat");
        if (mkfs.empty() || fusefat.empty()) {
            whyNot_ = "mkfs.vfat or fusefat is not installed (Debian packages dosfstools, fusefat)";
            return;
        }
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            whyNot_ = "no usable /dev/fuse";
            return;
        }
        if (!Run(mkfs, {image}) || !Run(fusefat, {"-o", "rw+", image, mountPoint_})) {
            whyNot_ = "mkfs.vfat failed or fusefat could not mount the image";
            return;
        }
    } else {
        const std::string mkfs = FindProgram("mkfs.ext4");
        const std::string mount = FindProgram("mount");
        if (mkfs.empty() || mount.empty()) {
            whyNot_ = "mkfs.ext4 or mount is not installed";
            return;
        }
        // The image is filled as it is made, since it will only ever be mounted read-only.
        const std::string content = folder_ / "content";
        mkdir(content.c_str(), 0755);
        WriteFile(content + "/fichier.txt", "contenu");
        chmod((content + "/fichier.txt").c_str(), 0644);
        if (!Run(mkfs, {"-q", "-F", "-d", content, image})) {
            whyNot_ = "mkfs.ext4 failed";
            return;
        }
        if (!Run(mount, {"-o", "loop,ro", image, mountPoint_})) {
            whyNot_ = "mount -o loop,ro failed (no loop device?)";
            return;
        }
    }
    mounted_ = true;
}

MountedImage::~MountedImage() {
    if (mounted_ && umount2(mountPoint_.c_str(), 0) != 0) umount2(mountPoint_.c_str(), MNT_DETACH);
}

}  // namespace tavorel::testing
