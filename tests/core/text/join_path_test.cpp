#include "core/text/join_path.h"

#include <gtest/gtest.h>

namespace tavorel {
namespace {

TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
    EXPECT_EQ(JoinPath("/home/anne", "notes.txt"), "/home/anne/notes.txt");
    EXPECT_EQ(JoinPath("/", "notes.txt"), "/notes.txt");
    EXPECT_EQ(JoinPath("C:\\", "notes.txt"), "C:\\notes.txt");
    EXPECT_EQ(JoinPath("C:\\Docs", "notes.txt"), "C:\\Docs/notes.txt");
    EXPECT_EQ(JoinPath("/home/anne/", "r\xC3\xA9sum\xC3\xA9.txt"),
              "/home/anne/r\xC3\xA9sum\xC3\xA9.txt");
}

}  // namespace
}  // namespace tavorel
