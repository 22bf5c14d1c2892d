// The dialog's controls, each with its French caption as accessible name.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "rules/rule_dialog.h"
#include "rules/rule_dialog_texts.h"
#include "rules/rule_preview_builder.h"
#include "rules/rule_preview_model.h"

namespace tavorel {
namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

template <typename Widget>
Widget* Captioned(const char* caption, QWidget* parent) {
    auto* widget = new Widget(T(caption), parent);
    widget->setAccessibleName(T(caption));
    return widget;
}

QSpinBox* Amount(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 999'999);
    box->setAccessibleName(T(name));
    return box;
}

}  // namespace

RuleDialog::RuleDialog(const RuleDialogServices& services, const std::string& folder,
                       const std::string& file, bool folderFirst, QWidget* parent)
    : QDialog(parent), services_(services), folder_(folder), file_(file) {
    setWindowTitle(T(rule_texts::kTitle));
    builder_ = new RulePreviewBuilder(services_.fileSystem, services_.captureDates,
                                      services_.timeZone, services_.regional.Rules().order, this);
    model_ = new RulePreviewModel(services_.regional, services_.timeZone, this);
    CreateControls();
    (file_.empty() || folderFirst ? wholeFolder : thisFile)->setChecked(true);
    thisFile->setEnabled(!file_.empty());
    if (services_.fileSystem.CanSetCreationTime(folder_) == CreationTimeSupport::No) {
        creation->setChecked(false);
        creation->setEnabled(false);
        creation->setToolTip(T(rule_texts::kCreationNotSettable));
        creation->setAccessibleDescription(T(rule_texts::kCreationNotSettable));
    }
    chooseOrigin = [this] {
        return SystemPath(
            QFileDialog::getExistingDirectory(this, T(rule_texts::kOrigin), QtPath(folder_)));
    };
    chooseOtherFile = [this] {
        return SystemPath(
            QFileDialog::getOpenFileName(this, T(rule_texts::kOtherFileRule), QtPath(folder_)));
    };
    ConnectHandlers();
    Preview_Start();
}

void RuleDialog::CreateControls() {
    auto* layout = new QVBoxLayout(this);

    auto* ruleGroup = Captioned<QGroupBox>(rule_texts::kRuleGroup, this);
    auto* ruleGrid = new QGridLayout(ruleGroup);
    offsetRule = Captioned<QRadioButton>(rule_texts::kOffsetRule, ruleGroup);
    offsetRule->setChecked(true);
    ruleGrid->addWidget(offsetRule, 0, 0);
    int column = 1;
    for (auto [box, caption] :
         {std::pair{&days, rule_texts::kDays}, std::pair{&hours, rule_texts::kHours},
          std::pair{&minutes, rule_texts::kMinutes}, std::pair{&seconds, rule_texts::kSeconds}}) {
        *box = Amount(caption, ruleGroup);
        auto* label = new QLabel(T(caption), ruleGroup);
        label->setBuddy(*box);
        ruleGrid->addWidget(*box, 0, column++);
        ruleGrid->addWidget(label, 0, column++);
    }
    back = Captioned<QCheckBox>(rule_texts::kBack, ruleGroup);
    ruleGrid->addWidget(back, 0, column);
    nameRule = Captioned<QRadioButton>(rule_texts::kNameRule, ruleGroup);
    ruleGrid->addWidget(nameRule, 1, 0, 1, 4);
    otherFileRule = Captioned<QRadioButton>(rule_texts::kOtherFileRule, ruleGroup);
    ruleGrid->addWidget(otherFileRule, 2, 0, 1, 4);
    otherFileName = new QLabel(T(rule_texts::kNoOtherFile), ruleGroup);
    otherFileName->setAccessibleName(T(rule_texts::kOtherFileName));
    ruleGrid->addWidget(otherFileName, 2, 4, 1, 6);
    captureRule = Captioned<QRadioButton>(rule_texts::kCaptureRule, ruleGroup);
    ruleGrid->addWidget(captureRule, 3, 0, 1, 4);
    ownTimeRule = Captioned<QRadioButton>(rule_texts::kOwnTimeRule, ruleGroup);
    ruleGrid->addWidget(ownTimeRule, 4, 0, 1, 4);
    takenFrom = new QComboBox(ruleGroup);
    takenFrom->setAccessibleName(T(rule_texts::kTakenFrom));
    // In the order of the fields they name, which TakenFrom() reads back.
    for (const char* entry :
         {rule_texts::kCreation, rule_texts::kLastWrite, rule_texts::kLastAccess}) {
        takenFrom->addItem(T(entry));
    }
    takenFrom->setCurrentIndex(1);
    auto* takenFromLabel = new QLabel(T(rule_texts::kTakenFrom), ruleGroup);
    takenFromLabel->setBuddy(takenFrom);
    ruleGrid->addWidget(takenFromLabel, 4, 4, 1, 2);
    ruleGrid->addWidget(takenFrom, 4, 6, 1, 3);
    otherFolderRule = Captioned<QRadioButton>(rule_texts::kOtherFolderRule, ruleGroup);
    ruleGrid->addWidget(otherFolderRule, 5, 0, 1, 4);
    origin = new QLineEdit(ruleGroup);
    origin->setAccessibleName(T(rule_texts::kOrigin));
    auto* originLabel = new QLabel(T(rule_texts::kOrigin), ruleGroup);
    originLabel->setBuddy(origin);
    chooseOriginButton = Captioned<QPushButton>(rule_texts::kChooseOrigin, ruleGroup);
    chooseOriginButton->setAutoDefault(false);
    ruleGrid->addWidget(originLabel, 5, 4, 1, 2);
    ruleGrid->addWidget(origin, 5, 6, 1, 3);
    ruleGrid->addWidget(chooseOriginButton, 5, 9);
    auto* rules = new QButtonGroup(ruleGroup);
    for (QRadioButton* button :
         {offsetRule, nameRule, otherFileRule, captureRule, ownTimeRule, otherFolderRule}) {
        rules->addButton(button);
    }
    layout->addWidget(ruleGroup);

    auto* row = new QHBoxLayout;
    auto* timesGroup = Captioned<QGroupBox>(rule_texts::kTimesGroup, this);
    auto* timesLayout = new QVBoxLayout(timesGroup);
    creation = Captioned<QCheckBox>(rule_texts::kCreation, timesGroup);
    lastWrite = Captioned<QCheckBox>(rule_texts::kLastWrite, timesGroup);
    lastAccess = Captioned<QCheckBox>(rule_texts::kLastAccess, timesGroup);
    lastWrite->setChecked(true);
    for (QCheckBox* box : {creation, lastWrite, lastAccess}) timesLayout->addWidget(box);
    row->addWidget(timesGroup);

    auto* filesGroup = Captioned<QGroupBox>(rule_texts::kFilesGroup, this);
    auto* filesLayout = new QVBoxLayout(filesGroup);
    thisFile = Captioned<QRadioButton>(rule_texts::kThisFile, filesGroup);
    wholeFolder = Captioned<QRadioButton>(rule_texts::kWholeFolder, filesGroup);
    withSubfolders = Captioned<QRadioButton>(rule_texts::kWithSubfolders, filesGroup);
    auto* scopes = new QButtonGroup(filesGroup);
    for (QRadioButton* button : {thisFile, wholeFolder, withSubfolders}) {
        scopes->addButton(button);
        filesLayout->addWidget(button);
    }
    row->addWidget(filesGroup);
    layout->addLayout(row);

    auto* status = new QHBoxLayout;
    totals = new QLabel(this);
    totals->setAccessibleName(T(rule_texts::kTotals));
    count = new QLabel(this);
    count->setAccessibleName(T(rule_texts::kCount));
    stop = Captioned<QPushButton>(rule_texts::kStop, this);
    stop->setAutoDefault(false);
    status->addWidget(totals, 1);
    status->addWidget(count);
    status->addWidget(stop);
    layout->addLayout(status);

    previewHeading = new QLabel(T(rule_texts::kPreview), this);
    layout->addWidget(previewHeading);
    preview = new QTableView(this);
    preview->setAccessibleName(T(rule_texts::kPreview));
    previewHeading->setBuddy(preview);
    preview->setModel(model_);
    preview->setSortingEnabled(true);
    preview->sortByColumn(RulePreviewModel::File, Qt::AscendingOrder);
    preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview->verticalHeader()->hide();
    preview->setWordWrap(false);
    // Widths and heights from the font, never from the rows: measuring 100,000 rows would
    // freeze the dialog.
    const QFontMetrics metrics = preview->fontMetrics();
    preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    preview->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    QHeaderView* header = preview->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
    // As wide as the usual states, so that the new times stay in sight; a longer one (a file
    // with no counterpart, a folder left alone with its reason) is cut and shown whole in its
    // tool tip.
    int stateWidth = 0;
    for (const char* state :
         {rule_texts::kStateChanges, rule_texts::kStateUnchanged, rule_texts::kStateNoDate,
          rule_texts::kStateNoCaptureDate, rule_texts::kStateAmbiguous,
          rule_texts::kStateOutOfRange, rule_texts::kStateUnreadable}) {
        stateWidth = std::max(stateWidth, metrics.horizontalAdvance(T(state)) + 16);
    }
    // Most rows of a date read from the file say where, the longest field after them.
    for (const char* state : {rule_texts::kStateChanges, rule_texts::kStateUnchanged}) {
        const QString shown =
            T(rule_texts::kStateWithSource).arg(T(state), T(rule_texts::kSourceFilmMetadata));
        stateWidth = std::max(stateWidth, metrics.horizontalAdvance(shown) + 16);
    }
    for (int column = 0; column < RulePreviewModel::ColumnCount; ++column) {
        const int caption =
            metrics.horizontalAdvance(
                model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
            32;
        const int content = column == RulePreviewModel::File    ? 260
                            : column == RulePreviewModel::State ? stateWidth
                                                                : timeWidth;
        header->resizeSection(column, std::max(caption, content));
    }
    layout->addWidget(preview, 1);

    progress = new QProgressBar(this);
    progress->setAccessibleName(T(rule_texts::kProgress));
    progress->setAlignment(Qt::AlignCenter);
    progress->hide();
    layout->addWidget(progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    apply = Captioned<QPushButton>(rule_texts::kApply, this);
    close = Captioned<QPushButton>(rule_texts::kClose, this);
    apply->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addWidget(apply);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(900, 600);
}

void RuleDialog::ConnectHandlers() {
    restart_.setSingleShot(true);
    restart_.setInterval(100);
    connect(&restart_, &QTimer::timeout, this, &RuleDialog::Preview_Start);
    for (QSpinBox* box : {days, hours, minutes, seconds}) {
        connect(box, &QSpinBox::valueChanged, this, &RuleDialog::Rule_Changed);
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             back, offsetRule, nameRule, captureRule, ownTimeRule, otherFolderRule, creation,
             lastWrite, lastAccess, thisFile, wholeFolder, withSubfolders}) {
        connect(button, &QAbstractButton::toggled, this, &RuleDialog::Rule_Changed);
    }
    connect(chooseOriginButton, &QPushButton::clicked, this, [this] {
        const std::string chosen = chooseOrigin ? chooseOrigin() : std::string();
        if (chosen.empty()) return;
        chosenOrigin_ = chosen;
        origin->setText(ShownName(chosen));
        otherFolderRule->setChecked(true);
    });
    connect(origin, &QLineEdit::textChanged, this, [this] {
        // Typing the folder is choosing the rule that takes its files' times.
        if (!otherFolderRule->isChecked()) {
            otherFolderRule->setChecked(true);
        } else {
            Rule_Changed();
        }
    });
    connect(takenFrom, &QComboBox::currentIndexChanged, this, [this] {
        // Choosing the time to take is choosing the rule that takes it.
        if (!ownTimeRule->isChecked()) {
            ownTimeRule->setChecked(true);
        } else {
            Rule_Changed();
        }
    });
    connect(otherFileRule, &QRadioButton::clicked, this, &RuleDialog::otherFileRule_Clicked);
    connect(builder_, &RulePreviewBuilder::progressed, this, &RuleDialog::Preview_Progressed);
    connect(builder_, &RulePreviewBuilder::finished, this, &RuleDialog::Preview_Finished);
    connect(stop, &QPushButton::clicked, this, &RuleDialog::stop_Click);
    connect(apply, &QPushButton::clicked, this, &RuleDialog::apply_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavorel
