#pragma once

// « Modifier selon une règle… »: gives each file its own new times by a rule (an offset, the
// date in its name, the times of another file, the date a photo or film records of itself,
// another of its own times, those of the file of the same name in another folder), shows
// them as the disk will keep them before anything is written, writes them on « Appliquer » with the
// folder passes' progress, reads them back and tells what the disk kept otherwise. The rows are
// built off the window's thread (RulePreviewBuilder); the rules are the core's. What was written is
// handed to the window as the last change, for its undo.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "core/commands/last_change.h"
#include "core/regional/regional.h"
#include "core/rules/rule_apply.h"
#include "core/rules/rule_files.h"
#include "core/services/capture_date_reader.h"
#include "core/services/file_system_values.h"
#include "core/services/window_services.h"
#include "core/time/time_zone.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace tavorel {

class FileSystem;
class LongPass;
class RulePreviewBuilder;
class RulePreviewModel;

struct RuleDialogServices {
    FileSystem& fileSystem;
    const TimeZone& timeZone;
    const Regional& regional;
    MessageService& messageBox;
    const CaptureDateReader& captureDates;
};

class RuleDialog : public QDialog {
    Q_OBJECT
  public:
    // `folder` and `file` as the system writes them; `file` is the file shown, empty where
    // none is; `wholeFolder` starts on the folder's files.
    RuleDialog(const RuleDialogServices& services, const std::string& folder,
               const std::string& file, bool wholeFolder, QWidget* parent);
    ~RuleDialog() override;

    // Called once files were written, with what they held before and after.
    std::function<void(const LastChange&)> onWritten;
    // Asked before writing, with the rule's name for the history: the journal that the files
    // are recorded in before they are written; none stops the writing before it begins.
    std::function<PassJournal*(const std::string& label)> beginChange;
    // Asked when the journal took none of the first files' records (a disk that filled once
    // the change began) and nothing was written: whether to go on without the history, whose
    // next journal beginChange then gives.
    std::function<bool()> goOnWithoutHistory;
    // Asked after each file written; false (the program is ending) stops the writing there.
    std::function<bool()> keepWriting;
    // Asks which file's times « Dates d'un autre fichier… » takes, as the system writes its
    // path (empty: none): the system's file dialog unless a test answers.
    std::function<std::string()> chooseOtherFile;
    // Asks which folder « Dates des fichiers de même nom dans un autre dossier… » takes the
    // times from (empty: none): the system's folder dialog unless a test answers.
    std::function<std::string()> chooseOrigin;

    [[nodiscard]] bool PreviewRunning() const;
    [[nodiscard]] const RulePreviewModel& PreviewModel() const { return *model_; }

  signals:
    // The preview shows the rule as it now stands (or as far as it was stopped).
    void previewReady();

  private:
    void CreateControls();
    void ConnectHandlers();

    void Rule_Changed();
    void otherFileRule_Clicked();
    [[nodiscard]] TimesReading ReadOtherFile(const std::string& path, QString& reason) const;
    void Preview_Start();
    void Preview_Progressed(qulonglong done, bool reading);
    void Preview_Finished(bool stopped);
    void stop_Click();
    void apply_Click();
    void ReportApply(const RuleApplyResult& result);

    [[nodiscard]] TimeRule Rule() const;
    [[nodiscard]] ChosenTimes Chosen() const;
    [[nodiscard]] RuleScope Scope() const;
    [[nodiscard]] QString TotalsText(const PreviewTotals& totals) const;
    [[nodiscard]] QString LocalText(FILETIME utc) const;

    RuleDialogServices services_;
    std::string folder_;
    std::string file_;
    FileTimes otherTimes_{};
    bool haveOtherTimes_ = false;
    std::string chosenOrigin_;  // as the folder dialog gave it
    RuleKind lastRule_ = RuleKind::Offset;
    bool stopped_ = false;
    bool written_ = false;  // the preview shown was written: edit the rule to write again
    bool applied_ = false;  // « Appliquer » ran since the rule last changed
    // While « Appliquer » writes, nothing else of the dialog starts: no second writing, and no
    // preview reading the files from its thread while they are written.
    bool writing_ = false;
    std::size_t lastWritten_ = 0;
    // The writing in hand, which « Arrêter » stops.
    LongPass* writingPass_ = nullptr;
    QTimer restart_;
    RulePreviewBuilder* builder_ = nullptr;
    RulePreviewModel* model_ = nullptr;

  public:
    // The controls, public so that tests drive the dialog as a user would; each has its
    // caption as accessible name.
    QRadioButton* offsetRule = nullptr;
    QSpinBox* days = nullptr;
    QSpinBox* hours = nullptr;
    QSpinBox* minutes = nullptr;
    QSpinBox* seconds = nullptr;
    QCheckBox* back = nullptr;
    QRadioButton* nameRule = nullptr;
    QRadioButton* otherFileRule = nullptr;
    QLabel* otherFileName = nullptr;
    QRadioButton* captureRule = nullptr;
    QRadioButton* ownTimeRule = nullptr;
    // « Création », « Dernière modification », « Dernier accès », in that order.
    QComboBox* takenFrom = nullptr;
    QRadioButton* otherFolderRule = nullptr;
    // « Dossier d'origine »: typed, or chosen with the system's folder dialog (chooseOrigin).
    QLineEdit* origin = nullptr;
    QPushButton* chooseOriginButton = nullptr;
    QCheckBox* creation = nullptr;
    QCheckBox* lastWrite = nullptr;
    QCheckBox* lastAccess = nullptr;
    QRadioButton* thisFile = nullptr;
    QRadioButton* wholeFolder = nullptr;
    QRadioButton* withSubfolders = nullptr;
    QLabel* totals = nullptr;
    QLabel* count = nullptr;
    // Above the preview: what the photo and video rule makes of a date without an offset.
    QLabel* previewHeading = nullptr;
    QPushButton* stop = nullptr;
    QTableView* preview = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* close = nullptr;
};

}  // namespace tavorel
