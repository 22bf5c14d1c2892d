#pragma once

// Form1 driven as a user drives it, over real files in a fresh temporary folder: French formats,
// UTC, a settable clock, scripted message boxes, a recorded sound and Properties sheet, and the
// system's file system watched. Every window test and benchmark starts the window through it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/history/memory_history.h"
#include "core/regional/french_regional.h"
#include "core/time/fixed_offset_time_zone.h"
#include "file_system_watch.h"
#include "form1/form1.h"
#include "media_capture_date_reader.h"
#include "temporary_folder.h"
#include "window_fakes.h"

class QAbstractButton;

namespace tavorel {
class FileSystem;
class RuleDialog;
}  // namespace tavorel

namespace tavorel::testing {

// 25 December 2007, 13:30:00 UTC: the times of the files a test makes, unless it says.
// 14:30:00 in a zone one hour east of UTC.
inline constexpr time_t kChristmas2007 = 1'198'589'400;

class WatchedFileSystem;

class WindowHarness {
  public:
    // The window reads local times in a fixed zone this many minutes east of UTC.
    explicit WindowHarness(int minutesEastOfUtc = 0);
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // A name in the test's folder; the folder itself without one.
    [[nodiscard]] QString Path(const QString& name = {}) const;
    // A file with a little content of its own, owner-writable, last written and read at the
    // time given.
    void MakeFile(const QString& name, time_t modified = kChristmas2007);
    void MakeFiles(std::initializer_list<const char*> names);

    // Creates the window in the folder (the test's own by default) and runs its load handler.
    void Start(const QString& startFolder = {});
    // Selects the entry of the file list with that name, as a click on it does.
    [[nodiscard]] bool Select(const QString& name);
    // The same date in the three date boxes, the same time in the three time boxes.
    void SetBoxes(const QString& date, const QString& time);
    // Checks "Modifier les", has the confirmation answered, and presses the command.
    void PressForTheFolder(QAbstractButton* command, MessageAnswer answer = MessageAnswer::Ok);

    [[nodiscard]] QStringList Names() const;
    [[nodiscard]] QString LastMessage() const;
    [[nodiscard]] std::vector<std::string> MessageTexts() const;

    // The window's file system, for a test that reads or writes through it.
    [[nodiscard]] FileSystem& files();

  private:
    // Declared only, and first: fileSystem below is its watch.
    std::unique_ptr<WatchedFileSystem> watched_;

  public:
    TemporaryFolder folder;
    // What the test sets and reads of the window's file system: the system's own, watched.
    FileSystemWatch& fileSystem;
    FrenchRegional frenchRegional;
    FixedOffsetTimeZone fixedZone;
    // What the window is given: French formats and the fixed zone unless the test points them
    // elsewhere before Start.
    const Regional* regional = &frenchRegional;
    const TimeZone* timeZone = &fixedZone;
    SettableClock clock;
    ScriptedMessageBox messages;
    RecordingSound sound;
    RecordingPropertiesSheet properties;
    // The program's own reader of photo and film dates, over the real files of the folder.
    MediaCaptureDateReader captureDates;
    // The history of changes: in memory unless the test points it at one of its own (on disk,
    // in its temporary folder) before Start.
    MemoryHistory memoryHistory;
    History* history = &memoryHistory;
    std::unique_ptr<Form1> form;
};

// One entry of a box's right-click menu, its text as Qt shows it (access key and shortcut
// included).
struct MenuEntry {
    QString text;
    bool enabled;
};

// Opens the box's menu as a right click does, notes its entries and picks the one whose caption
// is `choose` (none when empty or disabled: the menu is then closed). Fails the test when no
// menu opens.
std::vector<MenuEntry> OpenBoxMenu(QWidget* box, const QString& choose = {});

// The data rows of a test over the four choices of the attribute boxes: columns "readOnly" and
// "hidden".
void AddAttributeChoiceRows();

// The dialog « Modifier selon une règle… » that the window opened, once its preview is built;
// null (and the test failed) when none is open.
RuleDialog* OpenedRuleDialog(const Form1& form);
// Waits until the dialog's preview shows the rule as it stands.
[[nodiscard]] bool WaitForPreview(RuleDialog* dialog);

// An entry's caption as the user reads it: "&Annuler\tCtrl+Z" is "Annuler".
QString CaptionOf(const QString& shown);

}  // namespace tavorel::testing
