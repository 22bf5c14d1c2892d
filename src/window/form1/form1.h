#pragma once

// Form1, Tavorel's only window.
//
// It owns its controls (named as the window's designer named them) and the window variables of
// the file shown: its path as the system names it, what it held when shown and the texts it was
// shown with, which only ShowFile sets. Every rule lives in the core and every system call in a
// service handed over in Form1Services, so that each handler reads as the steps it carries out.
//
// Events nest: the list controls raise their signals synchronously from their setters, so
// choosing a drive runs Drive1_Change, inside it Dir1_Change, inside that File1_PathChange, and
// inside that File1_Click, each to its end before the statement that raised it goes on. A
// file or folder dropped from the file manager, or named on the command line, sets the same
// lists in the order a user would, drive, folder, then file, so the same handlers run in the
// same nesting.
//
// A command that changes files runs the core's pass (core/commands/folder_pass.h) over the file
// shown or the list's entries, each batch of files recorded in the history of changes before it
// is written (core/history/history.h, kept on disk by the program). Ctrl+Z and the date and time
// boxes' menu undo the newest change that stands, the history's dialog any of them; an undo is
// a change of the history in turn. One command runs at a time: while it runs, with its
// questions and reports, every other handler refuses to start, however it was raised (a screen
// reader's press included).

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/edited_times.h"
#include "core/commands/last_change.h"
#include "core/history/change_id.h"
#include "core/regional/summary_line.h"
#include "core/services/file_system_values.h"

class QCheckBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace tavorel {

// The services, each used only through a reference here: their headers are the handlers'.
class CaptureDateReader;
class Clock;
class FileSystem;
class MessageService;
class PropertiesSheet;
class Regional;
class Sound;
class TimeZone;
class History;
class HistoryKeeper;
class PassJournal;
class StartCount;
struct UntoldChange;
struct PassFailure;
struct PassFile;
struct PassResult;
struct PassWrite;

class DirListBox;
class DriveListBox;
class FileListBox;
class TextBox;
struct TimestampTexts;
struct UndoPlan;

struct Form1Services {
    const Regional& regional;
    const Clock& clock;
    const TimeZone& timeZone;
    FileSystem& fileSystem;
    MessageService& messageBox;
    Sound& sound;
    PropertiesSheet& propertiesSheet;
    // The date a photo or film records of itself, for the rule dialog's photo and video rule.
    const CaptureDateReader& captureDates;
    // Where every change is recorded before it is made.
    History& history;
};

class Form1 : public QWidget {
    Q_OBJECT

  public:
    // The three lists start at startFolder, as the process's current folder.
    Form1(const Form1Services& services, const QString& startFolder);
    ~Form1() override;

    // Runs once, before the window is first shown.
    void Form_Load();

    // Opens the files and folders named on the command line, once loaded, as a drop of them
    // opens them: a folder, or the first file's folder with that file shown. The paths are the
    // system's (the bytes of a Linux name), relative ones taken in the current folder.
    void OpenPaths(const std::vector<std::string>& paths);

    // Says, once, what the history found when it was opened: a damaged database moved aside, a
    // change cut short and how many of its files it wrote. Called once the window shows.
    // The count of what a change cut short wrote is made on threads of its own, the window
    // taking input meanwhile, and said once known, between the user's commands.
    void TellOfHistory();
    // Whether that count is still to be said.
    [[nodiscard]] bool HistoryNewsPending() const;

    // Where the feedback sound `fileName` is played from (and nothing plays where no file is).
    [[nodiscard]] std::string FeedbackSoundPath(const char* fileName) const;

  signals:
    // The program must end now: nothing asked, nothing saved.
    void endRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // The text boxes hand files dragged over them to the window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    void SetTabOrder();
    void ConnectHandlers();

    // Start-up and exit.
    void CentreOnScreen();
    void CentreOnceFramed();
    void Form_QueryUnload();
    void cmdQuitter_Click();

    // Navigation.
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_PathChange();
    void Check1_Click();
    void SelectFirstFile();
    void ShowOpeningFile();
    void WriteFileCount();
    void ClearPathAndSummaries();
    // The creation boxes of a folder whose disk cannot set a creation time show it read-only.
    void ShowCreationSettable();

    // The file shown.
    void File1_Click();
    void ShowSelectedFile();
    void ShowFile(const std::string& path, const FileState& state);
    void ShowTimes(const FileTimes& times);
    // A file time as the boxes show it, in local time.
    [[nodiscard]] TimestampTexts TimestampPieces(FILETIME utc) const;
    void ShowAttributes(const AttributesReading& reading);
    void ShowUnreadableFile(FileFailure failure);
    enum class Refreshed { All, AllButCreation };
    void RefreshSummaryLines(Refreshed which);
    // The folder shown as the system writes it; then '/' and the selected file's name as the
    // system listed it.
    [[nodiscard]] std::string ShownFolder() const;
    [[nodiscard]] std::string SelectedFilePath() const;

    // Whether a command runs; a handler raised meanwhile ends at once.
    [[nodiscard]] bool CommandRunning() const {
        return commandRunning_ || !ruleDialog_.isNull() || !historyDialog_.isNull();
    }
    // Held by a command from its first step to its last, questions and reports included.
    class RunningCommand {
      public:
        explicit RunningCommand(bool& running) : running_(running) { running_ = true; }
        ~RunningCommand() { running_ = false; }
        RunningCommand(const RunningCommand&) = delete;
        RunningCommand& operator=(const RunningCommand&) = delete;

      private:
        bool& running_;
    };
    // The file shown, or every file of the list in folder mode, with `write` as the pass does
    // it, its progress shown, recorded in the history as the change `label` of `folder` (the
    // folder shown by default). Nothing where the history cannot be written and the user chose
    // not to go on without it.
    [[nodiscard]] std::optional<PassResult> RunCommandPass(
        std::vector<PassFile> files, const PassWrite& write, const std::string& label,
        std::optional<ChangeId> undoes = std::nullopt,
        std::optional<std::string> folder = std::nullopt);
    // Every name of the list; with `oncePerFile`, a file with several names in the folder (hard
    // links) under its first alone, for a pass that writes the same to every file: its second
    // name would find the times its first one was given and take them for another program's.
    [[nodiscard]] std::vector<PassFile> ListedFiles(bool oncePerFile = false) const;
    [[nodiscard]] std::vector<PassFile> FileShown() const;
    // Folder mode, after a pass: the last entry selected, shown as it was before the pass.
    void ShowLastFile(const PassResult& result);

    // The date and time command.
    void cmdModifier_Click();
    void ModifyOneFileTimes();
    void ModifyFolderTimes();
    // The times of the boxes to write, or nothing once the user is told which box to correct.
    [[nodiscard]] std::optional<TimesChange> ReadEditedBoxes(EditScope scope);
    [[nodiscard]] EditedTexts BoxTexts() const;

    // The attribute command; each pass says whether every file was changed.
    void ModifAttrib_Click();
    [[nodiscard]] bool ModifyOneFileAttributes();
    [[nodiscard]] bool ModifyFolderAttributes();
    [[nodiscard]] PassWrite AttributesChoice() const;

    void Command2_Click();
    void ResetToToday();
    [[nodiscard]] QString TodayDateText() const;
    [[nodiscard]] QString NowTimeText() const;

    // Files and folders dropped from the file manager; the drop itself has ended by then.
    [[nodiscard]] bool TakeUrlDrag(QEvent* event);
    void Form_OLEDragDrop(const QList<QUrl>& urls);
    // Each path as the user named it, with the system's separators, made absolute.
    void OpenNamedPaths(const std::vector<std::optional<QString>>& named);
    // The file of the list with this name, as the system names it.
    void SelectFileNamed(const std::string& name);

    // The date and time boxes' menu: Qt's own entries, then this window's. Each entry acts on
    // one frame's two boxes, with the time of the file that they show.
    struct TimestampBoxes {
        TextBox* date;
        TextBox* time;
        FILETIME FileTimes::*field;
    };
    [[nodiscard]] std::array<TimestampBoxes, 3> TimestampFrames() const;
    void ShowBoxMenu(TextBox* box, QPoint at);
    void mnuMaintenant_Click(TextBox* box);
    void mnuValeurFichier_Click(TextBox* box);
    void mnuCopierAutres_Click(TextBox* box);

    // « Modifier selon une règle… »: the dialog that gives each file its own times, from the
    // boxes' menu, the file list's and Ctrl+R; what it writes becomes the last change.
    void ShowFileListMenu(QPoint at);
    void RuleShortcut_Activated();
    void mnuRegle_Click();

    // The undo of the newest change that stands, itself a change of the history once done.
    void mnuAnnuler_Click();
    // Any change of the history; `newest` when it is the one Ctrl+Z undoes.
    void UndoChange(ChangeId change, bool newest);
    // The question before the undo, answered « Oui ».
    [[nodiscard]] bool ConfirmUndo(const UndoPlan& plan, bool newest);
    // An undo with no file to put back: why, and the change taken back where nothing of it is
    // left to take back.
    void TellNothingToPutBack(const UndoPlan& plan);
    void UndoShortcut_Activated();
    // What the undo's pass could not write of the files its question offered, then, apart,
    // the files it left alone before the pass (which the question counted apart), each once.
    void ReportUndo(const PassResult& result, std::size_t total, ChangeKind kind,
                    std::size_t unreadable, const std::vector<PassFailure>& leftAlone);
    [[nodiscard]] bool CanUndoNewest() const;

    // « Historique des modifications… », from the boxes' menu, the file list's and Ctrl+H.
    void HistoryShortcut_Activated();
    void mnuHistorique_Click();
    // "« Attributs » du 26/12/2026 06:10:00": a change named as the history's table names it.
    [[nodiscard]] std::pair<QString, QString> ChangeNameAndDate(ChangeId change) const;
    // Why a file was left alone: another program, or a later change of this program's.
    [[nodiscard]] QString ChangedSinceReason(const PassFailure& failed) const;
    void ShowFileAgain();
    void Command1_Click();

    [[nodiscard]] bool ConfirmWholeFolder();
    void PlayFeedbackSound(const char* fileName);
    // A text of common/window_texts.h, as the checks show it.
    void ShowMessage(const char* text);
    // What could not be changed, and why, with the exclamation icon: the check messages have
    // none.
    void ReportFailure(const QString& report);
    // A pass's failures: "" for none; the one file's own report; a folder's count and names.
    [[nodiscard]] QString PassReport(const PassResult& result, ChangeKind kind, std::size_t total,
                                     bool wholeFolder) const;

    Form1Services services_;
    SummaryLines summaryLines_;
    // Centred before the desktop framed the window: centred again once the frame is known.
    bool frameAwaited_ = false;
    // Set by a close request, which a long pass lets through: the pass ends after the file in
    // hand, and its command ends with it, with no sound, report or further handler.
    bool ending_ = false;
    bool commandRunning_ = false;
    // The rule dialog while it stands over the window: the window's commands and lists wait for
    // it, however they are pressed, as the mouse and keys already do.
    QPointer<QDialog> ruleDialog_;
    // The history's dialog, likewise.
    QPointer<QDialog> historyDialog_;

    // The file shown, as ShowFile last showed it; what it held then and the texts it was shown
    // with, which a command leaves as the file holds them where the user did not change them.
    std::string currentPath_;
    FileState currentState_;
    std::optional<EditedTexts> shownTexts_;
    // Whether the disk of the folder shown can set a creation time.
    bool creationSettable_ = true;
    // The folder the window was asked to start in, where it could not: said at the load.
    QString refusedStartFolder_;

    std::unique_ptr<HistoryKeeper> history_;
    // The change that the last command pass began in the history.
    ChangeId lastBegun_ = 0;
    // The journal of what the rule dialog writes, into the history.
    std::unique_ptr<PassJournal> ruleJournal_;
    // The count of what the changes cut short wrote, from the start until it is said.
    std::unique_ptr<StartCount> startCount_;
    // A write of the window's waits for the count first.
    void AwaitStartCount();
    void SayStartCount();
    void SayInterrupted(const std::vector<UntoldChange>& untold);

  public:
    // The controls, public so that tests drive the window as a user would.
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Shape1 = nullptr;
    QCheckBox* Check1 = nullptr;
    TextBox* Text3 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    TextBox* txtFichier = nullptr;
    TextBox* Sadate = nullptr;
    TextBox* Text1 = nullptr;
    TextBox* Text2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    TextBox* txtDateCreation = nullptr;
    TextBox* txtHeureCreation = nullptr;
    QGroupBox* Frame3 = nullptr;
    TextBox* txtDateEcriture = nullptr;
    TextBox* txtHeureEcriture = nullptr;
    QGroupBox* Frame2 = nullptr;
    TextBox* txtDateLecture = nullptr;
    TextBox* txtHeureLecture = nullptr;
    QGroupBox* Frame6 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QToolButton* Check4 = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* ModifAttrib = nullptr;
    QToolButton* cmdModifier = nullptr;
    QToolButton* cmdQuitter = nullptr;
    // Shown over the folder-mode row while a folder-wide pass runs.
    QProgressBar* passProgress = nullptr;
};

}  // namespace tavorel
