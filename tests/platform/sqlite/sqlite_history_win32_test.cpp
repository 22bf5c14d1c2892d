// The history on disk under Windows, over real files and a real database in a temporary folder:
// a change read back by a history opened anew (a restart) and undone, the user's own folder
// under %LOCALAPPDATA%, and a damaged database moved aside.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/history/history_undo.h"
#include "sqlite_history.h"
#include "system_file_system.h"
#include "system_text.h"
#include "temporary_folder.h"

namespace tavorel {
namespace {

using testing::SystemFileSystem;
using testing::TemporaryFolder;

namespace fs = std::filesystem;

const auto kAlways = [](std::size_t) { return true; };

fs::path Native(const std::string& path) { return fs::path(*win32::WideFromWtf8(path)); }

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(Native(path), std::ios::binary);
    out << text;
}

class SqliteHistoryWin32Test : public ::testing::Test {
  protected:
    TemporaryFolder folder_;
    SystemFileSystem disk_;
    std::string database_ = folder_ / "historique.sqlite";
    std::vector<std::string> files_;

    void MakeFiles(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            files_.push_back(folder_ / ("f" + std::to_string(i)));
            WriteFile(files_.back(), "x");
        }
    }
    std::vector<FileTimes> Times() const {
        std::vector<FileTimes> times;
        for (const std::string& path : files_) {
            const TimesReading reading = disk_.ReadTimes(path);
            EXPECT_TRUE(reading.ok()) << path;
            times.push_back(reading.times);
        }
        return times;
    }
    std::vector<PassFile> PassFiles() const {
        std::vector<PassFile> files;
        for (const std::string& path : files_) files.push_back({path, {}, std::nullopt, {}});
        return files;
    }
    static PassWrite NewTimes() {
        TimesChange change;
        change.lastWrite = *FileTimeFromUnixSeconds(1'500'000'000);
        change.lastAccess = *FileTimeFromUnixSeconds(1'400'000'000);
        return PassWrite::Times(change);
    }
    ChangeId RunChange(History& history) {
        const PassWrite write = NewTimes();
        const auto id = history.Begin({write.kind, "Dates et heures", folder_.path(), {}});
        EXPECT_TRUE(id.has_value());
        HistoryJournal journal(history, *id);
        (void)RunPass(disk_, PassFiles(), write, kAlways, journal);
        return *id;
    }
};

TEST_F(SqliteHistoryWin32Test, AChangeIsReadBackAndUndoneAfterARestart) {
    MakeFiles(3);
    const auto before = Times();
    ChangeId id = 0;
    {
        SqliteHistory history({database_, {}, 5000});
        ASSERT_TRUE(history.IsOpen());
        id = RunChange(history);
    }
    ASSERT_NE(Times(), before);

    SqliteHistory history({database_, {}, 5000});
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id, id);
    EXPECT_EQ(changes[0].header.label, "Dates et heures");
    EXPECT_EQ(changes[0].files, 3u);
    EXPECT_EQ(changes[0].State(), ChangeState::Done);
    const auto records = history.Files(id);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].path, files_[0]);

    const auto plan = PlanUndo(history, id, disk_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->toPutBack.files.size(), 3u);
    const auto undo = history.Begin({plan->toPutBack.kind, "Défaire", folder_.path(), id});
    ASSERT_TRUE(undo.has_value());
    HistoryJournal journal(history, *undo);
    const PassResult result = RunPass(disk_, UndoFiles(plan->toPutBack),
                                      PassWrite::Undo(plan->toPutBack.kind), kAlways, journal);
    history.MarkUndone(id, *undo);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(Times(), before);
    EXPECT_EQ(history.Changes().size(), 2u);
}

// %LOCALAPPDATA%\Tavorel\historique.sqlite, its folder made; the variable put back afterwards.
TEST_F(SqliteHistoryWin32Test, TheUsersHistoryIsInTheirLocalApplicationData) {
    std::optional<std::wstring> saved;
    if (const wchar_t* value = _wgetenv(L"LOCALAPPDATA")) saved = value;
    const std::wstring local = *win32::WideFromWtf8(folder_ / "Données locales");
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", local.c_str()), 0);
    const std::string path = UserHistoryPath();
    EXPECT_EQ(Native(path), fs::path(local) / L"Tavorel" / L"historique.sqlite");
    EXPECT_TRUE(fs::is_directory(fs::path(local) / L"Tavorel"));
    {
        SqliteHistory history({path, {}, 5000});
        EXPECT_TRUE(history.IsOpen());
    }
    EXPECT_TRUE(fs::is_regular_file(fs::path(local) / L"Tavorel" / L"historique.sqlite"));
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", L""), 0);
    EXPECT_EQ(UserHistoryPath(), "");
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", saved ? saved->c_str() : L""), 0);
}

TEST_F(SqliteHistoryWin32Test, ADamagedDatabaseIsMovedAsideAndANewOneStarted) {
    MakeFiles(20);
    {
        SqliteHistory history({database_, {}, 5000});
        for (int i = 0; i < 3; ++i) (void)RunChange(history);
    }
    // The last connection closed has put the journal back into the database itself.
    EXPECT_FALSE(fs::exists(Native(database_ + "-wal")));
    WriteFile(database_, "bonjour\n");

    SqliteHistory history({database_, {}, 5000});
    EXPECT_TRUE(history.IsOpen());
    EXPECT_NE(history.OpeningNotice().find("endommagé"), std::string::npos);
    EXPECT_TRUE(history.Changes().empty());
    bool aside = false;
    for (const auto& entry : fs::directory_iterator(Native(folder_.path()))) {
        aside =
            aside || entry.path().filename().wstring().starts_with(L"historique.sqlite.endommage-");
    }
    EXPECT_TRUE(aside);
    EXPECT_TRUE(history.Begin({ChangeKind::Times, "Dates et heures", folder_.path(), {}}));
}

}  // namespace
}  // namespace tavorel
