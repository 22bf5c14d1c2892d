// The history on disk under Windows, over real files and a real database in a temporary folder:
// a change read back by a history opened anew (a restart) and undone, the user's own folder
// under %LOCALAPPDATA%, a damaged database moved aside, a pass killed outright at several points
// (TerminateProcess) and two processes writing at once. The processes are this test program
// started again with the role of a child.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/history/history_undo.h"
#include "killed_pass_cases.h"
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

// A child's exit code when it killed itself at its point, as SIGKILL's status on Linux.
constexpr UINT kKilled = 137;

// The job every child is in: it ends them as this program ends, however it ends (a test that
// gave up on one, or whoever runs the tests ending this one), so that no child outlives it and
// keeps its output open. Never closed: the system closes it with the program.
HANDLE ChildrenJob() {
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made != nullptr) {
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        }
        return made;
    }();
    return job;
}

// The event a child sets as it kills itself. Wine now and then leaves a process that ends
// itself asleep instead of ended; told by this event, the test ends it from outside at once, as
// a kill from outside would have.
std::wstring KilledEventName(DWORD process) {
    return L"Local\\tavorel-test-killed-" + std::to_wstring(process);
}

void KillThisProcess() {
    const HANDLE told =
        OpenEventW(EVENT_MODIFY_STATE, FALSE, KilledEventName(GetCurrentProcessId()).c_str());
    if (told != nullptr) SetEvent(told);
    TerminateProcess(GetCurrentProcess(), kKilled);
}

// This test program started again as a child with `role` and its arguments; its handle.
// `killed`, where given, is the event it sets as it kills itself, made before it runs.
HANDLE StartChild(const std::wstring& arguments, HANDLE* killed = nullptr) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::wstring command = L"\"" + self + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Put in the job before it runs anything.
    if (!CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &started)) {
        return nullptr;
    }
    if (ChildrenJob() == nullptr || !AssignProcessToJobObject(ChildrenJob(), started.hProcess)) {
        TerminateProcess(started.hProcess, 1);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return nullptr;
    }
    if (killed != nullptr) {
        *killed = CreateEventW(nullptr, TRUE, FALSE, KilledEventName(started.dwProcessId).c_str());
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    return started.hProcess;
}

// How the child ended; STILL_ACTIVE where it has not within two minutes, and then it is ended
// here: a child left behind keeps the test's output open, and whoever runs the tests waiting.
DWORD WaitForChild(HANDLE process) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process, 120'000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process, &code);
    } else {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10'000);
    }
    CloseHandle(process);
    return code;
}

// How a child that kills itself ended: once it has said so, it is ended from outside too, in
// case its own end left it asleep.
DWORD WaitForKilledChild(HANDLE process, HANDLE killed) {
    const HANDLE either[2] = {process, killed};
    if (killed != nullptr &&
        WaitForMultipleObjects(2, either, FALSE, 120'000) == WAIT_OBJECT_0 + 1) {
        TerminateProcess(process, kKilled);
        WaitForSingleObject(process, 10'000);
    }
    if (killed != nullptr) CloseHandle(killed);
    return WaitForChild(process);
}

std::wstring Quoted(const std::string& path) { return L"\"" + *win32::WideFromWtf8(path) + L"\""; }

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
    EXPECT_EQ(plan->toPutBack.size(), 3u);
    const auto undo = history.Begin({plan->change.header.kind, "Défaire", folder_.path(), id});
    ASSERT_TRUE(undo.has_value());
    HistoryJournal journal(history, *undo);
    const PassResult result = RunPass(disk_, plan->toPutBack,
                                      PassWrite::Undo(plan->change.header.kind), kAlways, journal);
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
    // Its apostrophe the one of every other text of the history's.
    EXPECT_TRUE(history.OpeningNotice().starts_with(
        "L'historique des modifications était endommagé\u202F: il a été mis de côté"))
        << history.OpeningNotice();
    EXPECT_TRUE(history.Changes().empty());
    bool aside = false;
    for (const auto& entry : fs::directory_iterator(Native(folder_.path()))) {
        aside =
            aside || entry.path().filename().wstring().starts_with(L"historique.sqlite.endommage-");
    }
    EXPECT_TRUE(aside);
    EXPECT_TRUE(history.Begin({ChangeKind::Times, "Dates et heures", folder_.path(), {}}));
}

// The child of a killed pass: the change over `folder`'s files written until its point.
int KilledPassChild(const KillCase& c, const std::string& folder) {
    SqliteHistory history({folder + "/historique.sqlite", {}, 5000});
    SystemFileSystem disk;
    std::vector<PassFile> files;
    for (std::size_t i = 0; i < c.files; ++i) {
        files.push_back({folder + "/f" + std::to_string(i), {}, std::nullopt, {}});
    }
    const auto id = history.Begin({ChangeKind::Times, "Dates et heures", folder, {}});
    if (!id) return 3;
    KilledJournal journal(history, *id, c.killInBatch, KillThisProcess);
    TimesChange change;
    change.lastWrite = *FileTimeFromUnixSeconds(1'500'000'000);
    change.lastAccess = *FileTimeFromUnixSeconds(1'400'000'000);
    (void)RunPass(
        disk, files, PassWrite::Times(change),
        [&](std::size_t done) {
            // A batch written over threads tells its progress every few hundredths of a
            // second rather than after each file.
            if (c.killAfterFile != 0 && done >= c.killAfterFile) KillThisProcess();
            return true;
        },
        journal);
    return 4;
}

class KilledPass : public SqliteHistoryWin32Test,
                   public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KilledPass, TheNextStartCountsAndTheUndoPutsBackExactlyWhatWasWritten) {
    const KillCase& c = kKillCases[GetParam()];
    MakeFiles(c.files);
    const auto before = Times();
    HANDLE killed = nullptr;
    const HANDLE child = StartChild(
        L"--killed-pass " + std::to_wstring(GetParam()) + L" " + Quoted(folder_.path()), &killed);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(WaitForKilledChild(child, killed), kKilled);

    SqliteHistory history({database_, {}, 5000});
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 1u);
    const ChangeSummary& change = changes[0];
    const std::size_t written = WrittenFiles(change, history.Files(change.id), disk_);
    ExpectKilledChange(c, change, written);

    // A file no one wrote, touched by another program meanwhile, must stay as it is.
    TimesChange other;
    other.lastWrite = *FileTimeFromUnixSeconds(6);
    other.lastAccess = *FileTimeFromUnixSeconds(5);
    ASSERT_TRUE(disk_.WriteTimes(files_.back(), other).ok());
    const FileTimes otherwise = Times().back();

    const auto plan = PlanUndo(history, change.id, disk_);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->toPutBack.size(), written);
    const auto undo =
        history.Begin({plan->change.header.kind, "Défaire", folder_.path(), change.id});
    ASSERT_TRUE(undo.has_value());
    HistoryJournal journal(history, *undo);
    (void)RunPass(disk_, plan->toPutBack, PassWrite::Undo(plan->change.header.kind), kAlways,
                  journal);
    history.MarkUndone(change.id, *undo);
    auto after = Times();
    EXPECT_EQ(after.back(), otherwise);
    after.pop_back();
    auto expected = before;
    expected.pop_back();
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledPass,
                         ::testing::Range(std::size_t{0}, std::size(kKillCases)),
                         [](const auto& info) { return std::string(kKillCases[info.param].name); });

constexpr int kWriterChanges = 15;
constexpr std::size_t kWriterRecords = 300;

// One of the two writers: its changes, each of three batches, in the history of `folder`.
int WriterChild(int process, const std::string& folder) {
    SqliteHistory history({folder + "/historique.sqlite", {}, 5000});
    const std::string mark = "/p" + std::to_string(process);
    for (int i = 0; i < kWriterChanges; ++i) {
        const auto id = history.Begin({ChangeKind::Times, "Dates et heures", mark, {}});
        if (!id) return 10;
        PassRecord record;
        record.path = mark;
        TimesChange change;
        change.lastWrite = *FileTimeFromUnixSeconds(1'500'000'000);
        record.write = PassWrite::Times(change);
        for (std::size_t batch = 0; batch < 3; ++batch) {
            if (!history.Record(*id, std::vector<PassRecord>(kWriterRecords / 3, record))) {
                return 11;
            }
        }
        history.Finish(*id, {});
    }
    return 0;
}

TEST_F(SqliteHistoryWin32Test, TwoProcessesWriteAtOnce) {
    std::vector<HANDLE> children;
    for (int process = 0; process < 2; ++process) {
        children.push_back(
            StartChild(L"--writer " + std::to_wstring(process) + L" " + Quoted(folder_.path())));
        ASSERT_NE(children.back(), nullptr);
    }
    for (const HANDLE child : children) EXPECT_EQ(WaitForChild(child), 0u);
    SqliteHistory history({database_, {}, 5000});
    const auto changes = history.Changes();
    ASSERT_EQ(changes.size(), 2u * kWriterChanges);
    for (const ChangeSummary& change : changes) {
        EXPECT_EQ(change.State(), ChangeState::Done);
        EXPECT_EQ(change.files, kWriterRecords);
        const auto records = history.Files(change.id);
        ASSERT_EQ(records.size(), kWriterRecords);
        for (const PassRecord& record : records) EXPECT_EQ(record.path, change.header.folder);
    }
}

// The role a child was started with, from its arguments as the system gives them (UTF-16, so
// that a folder's name is whole); nullopt for the test program itself.
std::optional<int> RunAsChild() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return std::nullopt;
    std::optional<int> status;
    if (count == 4) {
        const std::wstring role = arguments[1];
        const std::size_t number = std::wcstoul(arguments[2], nullptr, 10);
        const std::string folder = win32::Wtf8FromWide(arguments[3]);
        if (role == L"--killed-pass" && number < std::size(kKillCases)) {
            status = KilledPassChild(kKillCases[number], folder);
        } else if (role == L"--writer") {
            status = WriterChild(static_cast<int>(number), folder);
        }
    }
    LocalFree(arguments);
    return status;
}

}  // namespace
}  // namespace tavorel

int main(int argc, char** argv) {
    if (const auto status = tavorel::RunAsChild()) return *status;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
