#include "mount_table.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavorel {
namespace {

constexpr const char* kMountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,mode=755\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "29 28 0:26 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
    "30 28 0:27 / /tmp rw shared:6 - tmpfs tmpfs rw\n"
    "31 28 254:2 / /home rw,relatime shared:7 - ext4 /dev/vda2 rw\n"
    "32 23 0:29 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "33 29 8:17 / /run/media/anne/CLÉ\\040USB rw shared:9 master:2 - vfat /dev/sdb1 rw\n"
    "34 29 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "35 28 0:41 / /mnt/partage rw - cifs //serveur/partage rw\n"
    "36 28 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
    "37 28 0:42 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"
    "38 28 0:43 / /media/usb rw - ext4 /dev/sdc1 rw\n"
    "39 28 0:44 / /media/usb rw - ntfs3 /dev/sdd1 rw\n"
    "40 28 0:45 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
    "41 28 0:46 /sub /srv/bind rw - ext4 /dev/vda2 rw\n"
    "broken line\n";

TEST(MountTableTest, ParsesFieldsAndEscapes) {
    const auto mounts = ParseMountInfo(kMountInfo);
    ASSERT_EQ(mounts.size(), 17u);
    EXPECT_EQ(mounts[3].mountPoint, "/");
    EXPECT_EQ(mounts[3].type, "ext4");
    EXPECT_EQ(mounts[3].source, "/dev/vda1");
    EXPECT_EQ(mounts[8].mountPoint, "/run/media/anne/CLÉ USB");
    EXPECT_EQ(mounts[8].type, "vfat");
}

TEST(MountTableTest, KeepsFileSystemsThatHoldFilesRootFirst) {
    std::vector<std::string> points;
    for (const MountEntry& m : MountsHoldingFiles(ParseMountInfo(kMountInfo))) {
        points.push_back(m.mountPoint + " " + m.type);
    }
    EXPECT_EQ(points,
              (std::vector<std::string>{"/ ext4", "/tmp tmpfs", "/home ext4",
                                        "/run/media/anne/CLÉ USB vfat", "/mnt/partage cifs",
                                        "/media/usb ntfs3", "/mnt/cd iso9660", "/srv/bind ext4"}));
}

TEST(MountTableTest, ContainerRootOnOverlayIsKept) {
    const auto kept = MountsHoldingFiles(ParseMountInfo(
        "1 0 0:30 / / rw - overlay overlay rw\n2 1 0:31 / /proc rw - proc proc rw\n"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].mountPoint, "/");
}

struct UdevCase {
    const char* encoded;
    const char* decoded;
};

void PrintTo(const UdevCase& c, std::ostream* out) { *out << c.encoded; }

class UdevNameTest : public ::testing::TestWithParam<UdevCase> {};

TEST_P(UdevNameTest, Decodes) { EXPECT_EQ(DecodeUdevName(GetParam().encoded), GetParam().decoded); }

INSTANTIATE_TEST_SUITE_P(
    EscapedLabels, UdevNameTest,
    ::testing::Values(UdevCase{"DATA", "DATA"}, UdevCase{"MY\\x20DISK", "MY DISK"},
                      UdevCase{"a\\x2fb", "a/b"}, UdevCase{"CL\\xc3\\x89", "CLÉ"},
                      UdevCase{"end\\x2", "end\\x2"}, UdevCase{"bad\\xzz", "bad\\xzz"}));

TEST(MountTableTest, DisplayShowsTheLabelWhereThereIsOne) {
    const std::vector<MountEntry> mounts = {{"/", "ext4", "/dev/vda1"},
                                            {"/media/usb", "vfat", "/dev/sdb1"},
                                            {"/mnt/partage", "cifs", "//serveur/partage"}};
    const auto drives = DrivesFromMounts(mounts, {{"/dev/sdb1", "CLÉ USB"}});
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].display, "/");
    EXPECT_EQ(drives[1].root, "/media/usb");
    EXPECT_EQ(drives[1].display, "/media/usb [CLÉ USB]");
    EXPECT_EQ(drives[2].display, "/mnt/partage");
}

}  // namespace
}  // namespace tavorel
