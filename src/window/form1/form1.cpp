// Form1's life: creation, load, exit, and the helpers that every command shares.

#include "form1/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <optional>
#include <utility>
#include <vector>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/folder_path.h"
#include "controls/shown_name.h"
#include "core/commands/feedback_sound.h"
#include "core/commands/spare_threads.h"
#include "core/regional/regional.h"
#include "core/services/file_system.h"
#include "core/services/window_services.h"
#include "history/history_keeper.h"
#include "history/start_count.h"
#include "images/images.h"

namespace tavorel {

Form1::Form1(const Form1Services& services, const QString& startFolder)
    : services_(services),
      summaryLines_(services.regional),
      history_(std::make_unique<HistoryKeeper>(services.history, services.messageBox)) {
    // The drives and the start folder are read while the controls are made, the folder's files
    // kept and sorted as the file list shows them.
    const FileSystem& files = services_.fileSystem;
    SpareTask<std::vector<Drive>> drives = OnSpareThread([&files] { return files.Drives(); });
    AnsweringTask<std::optional<FolderContents>> start(
        [&files, folder = SystemPath(CleanFolderPath(startFolder))] {
            auto contents = files.ListFolder(folder);
            if (contents) {
                contents->files = FileListBox::Shown(
                    std::move(contents->files), QString::fromLatin1(FileListBox::kFirstPattern));
            }
            return contents;
        });
    CreateControls();
    SetTabOrder();
    // The lists stand at the start folder before any handler is connected: standing there is
    // where the window begins, not a change the handlers react to.
    Drive1->setDrives(drives.get());
    Drive1->setDrive(Drive1->driveOf(startFolder));
    std::optional<FolderContents> startContents = start.Take();
    if (Dir1->setPath(startFolder, startContents)) {
        File1->setFolder(Dir1->path(), std::move(startContents->files));
    } else {
        // Said once the window is loaded, as a path refused on the command line is.
        refusedStartFolder_ = startFolder;
        (void)Dir1->setPath(Drive1->drive());
        File1->setFolder(Dir1->path());
    }
    ShowCreationSettable();
    ConnectHandlers();
}

Form1::~Form1() = default;

void Form1::ConnectHandlers() {
    connect(Drive1, &DriveListBox::changed, this, &Form1::Drive1_Change);
    connect(Dir1, &DirListBox::changed, this, &Form1::Dir1_Change);
    connect(Dir1, &DirListBox::clicked, this, &Form1::Dir1_Click);
    connect(File1, &FileListBox::pathChanged, this, &Form1::File1_PathChange);
    connect(File1, &FileListBox::clicked, this, &Form1::File1_Click);
    connect(Check1, &QCheckBox::toggled, this, &Form1::Check1_Click);
    connect(Check4, &QToolButton::toggled, this, [this](bool down) {
        Check4->setIcon(down ? images::SoundsOff() : images::SoundsOn());
    });
    connect(cmdModifier, &QToolButton::clicked, this, &Form1::cmdModifier_Click);
    connect(ModifAttrib, &QToolButton::clicked, this, &Form1::ModifAttrib_Click);
    connect(Command2, &QToolButton::clicked, this, &Form1::Command2_Click);
    connect(Command1, &QToolButton::clicked, this, &Form1::Command1_Click);
    connect(cmdQuitter, &QToolButton::clicked, this, &Form1::cmdQuitter_Click);

    for (const TimestampBoxes& frame : TimestampFrames()) {
        for (TextBox* box : {frame.date, frame.time}) {
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(box, &QWidget::customContextMenuRequested, this,
                    [this, box](QPoint at) { ShowBoxMenu(box, at); });
        }
    }
    // A text too long for a box is refused with the message that names the box to correct.
    const std::pair<TextBox*, const char*> refusals[] = {
        {txtDateCreation, texts::kBadCreationDate}, {txtHeureCreation, texts::kBadCreationTime},
        {txtDateEcriture, texts::kBadWriteDate},    {txtHeureEcriture, texts::kBadWriteTime},
        {txtDateLecture, texts::kBadAccessDate},    {txtHeureLecture, texts::kBadAccessTime}};
    for (const auto& [box, message] : refusals) {
        box->SetOnRefused([this, message = message] { ShowMessage(message); });
    }
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &Form1::UndoShortcut_Activated);
    auto* rule = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(rule, &QShortcut::activated, this, &Form1::RuleShortcut_Activated);
    auto* history = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(history, &QShortcut::activated, this, &Form1::HistoryShortcut_Activated);
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(File1, &QWidget::customContextMenuRequested, this, &Form1::ShowFileListMenu);
    setAcceptDrops(true);
    for (TextBox* box : findChildren<TextBox*>()) box->installEventFilter(this);
}

void Form1::Form_Load() {
    CentreOnScreen();
    // Before the window is first shown the desktop has not framed it yet: it is centred again,
    // once, when its frame is known.
    frameAwaited_ = frameGeometry().size() == size();
    File1->setPattern(QStringLiteral("*.*"));
    ShowOpeningFile();
    txtFichier->setFocus();
    // A start folder the window could not open (a path longer than the system takes, a folder
    // removed meanwhile) is not left for the root without a word.
    if (!refusedStartFolder_.isEmpty()) OpenNamedPaths({refusedStartFolder_});
}

// However a folder is opened from outside the lists (a start in it, a path on the command line
// or from the file manager, a drop), it opens on the same file: its second entry; with fewer
// than two, on none, the path and summary lines empty. Moving through the lists shows the
// first file instead (SelectFirstFile).
void Form1::ShowOpeningFile() {
    if (File1->setSelectedIndex(1)) return;
    File1->highlight(-1);
    ClearPathAndSummaries();
}

// The outer size, title bar and borders included; move() places the frame's corner.
void Form1::CentreOnScreen() {
    const QRect screen = this->screen()->geometry();
    const QSize window = frameGeometry().size();
    const float top = (static_cast<float>(screen.height()) - window.height()) / 2.0f;
    const float left = (static_cast<float>(screen.width()) - window.width()) / 2.0f;
    move(screen.x() + static_cast<int>(left), screen.y() + static_cast<int>(top));
}

void Form1::CentreOnceFramed() {
    if (!frameAwaited_ || frameGeometry().size() == size()) return;
    frameAwaited_ = false;
    CentreOnScreen();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CentreOnceFramed();
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    CentreOnceFramed();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CentreOnceFramed();
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

void Form1::Form_QueryUnload() {
    ending_ = true;
    emit endRequested();
}

void Form1::cmdQuitter_Click() { Form_QueryUnload(); }

bool Form1::ConfirmWholeFolder() {
    return services_.messageBox.Show(texts::kConfirmText, MessageStyle::OkCancelExclamation,
                                     texts::kConfirmTitle) == MessageAnswer::Ok;
}

std::string Form1::FeedbackSoundPath(const char* fileName) const {
    const FileSystem& files = services_.fileSystem;
    return FindFeedbackSound(files.ProgramFolder(), fileName,
                             [&files](const std::string& path) { return files.IsFile(path); });
}

void Form1::PlayFeedbackSound(const char* fileName) {
    if (Check4->isChecked()) return;
    services_.sound.Play(FeedbackSoundPath(fileName));
}

void Form1::ShowMessage(const char* text) {
    (void)services_.messageBox.Show(text, MessageStyle::OkOnly, "");
}

void Form1::ReportFailure(const QString& report) {
    (void)services_.messageBox.Show(report.toStdString(), MessageStyle::OkExclamation, "");
}

}  // namespace tavorel
