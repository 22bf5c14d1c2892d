#include "history/history_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/french_text.h"
#include "controls/shown_name.h"
#include "core/history/history_undo.h"
#include "core/time/local_date_time.h"
#include "history/history_texts.h"

namespace tavorel {
namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

// The files listed under a change: beyond them, a count. A change of 100,000 files is listed
// in a moment and still says how many it holds.
constexpr std::size_t kFilesListed = 2000;

const char* StateText(const ChangeSummary& change) {
    if (change.running) return history_texts::kStateRunning;
    switch (change.State()) {
        case ChangeState::Done:
            return history_texts::kStateDone;
        case ChangeState::Interrupted:
            return history_texts::kStateInterrupted;
        case ChangeState::Undone:
            return history_texts::kStateUndone;
        case ChangeState::PartlyUndone:
            return history_texts::kStatePartlyUndone;
    }
    return history_texts::kStateDone;
}

QTreeWidget* Table(const QStringList& headings, const char* name, QWidget* parent) {
    auto* table = new QTreeWidget(parent);
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHeaderLabels(headings);
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setAllColumnsShowFocus(true);
    table->setAccessibleName(T(name));
    table->header()->setStretchLastSection(true);
    return table;
}

QString YesNo(std::uint32_t value, std::uint32_t flag) {
    return T((value & flag) != 0 ? history_texts::kYes : history_texts::kNo);
}

QString Permissions(std::uint32_t permissions) {
    return QStringLiteral("%1").arg(permissions, 4, 8, QLatin1Char('0'));
}

}  // namespace

HistoryDialog::HistoryDialog(const HistoryDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setWindowTitle(T(history_texts::kTitle));
    CreateControls();
    Refresh();
}

void HistoryDialog::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* changesLabel = new QLabel(T(history_texts::kChanges), this);
    changes = Table({T(history_texts::kColumnDate), T(history_texts::kColumnChange),
                     T(history_texts::kColumnFolder), T(history_texts::kColumnFiles),
                     T(history_texts::kColumnState)},
                    history_texts::kChanges, this);
    changesLabel->setBuddy(changes);
    auto* filesLabel = new QLabel(T(history_texts::kFiles), this);
    files = Table({T(history_texts::kColumnFile), T(history_texts::kColumnWhat),
                   T(history_texts::kColumnBefore), T(history_texts::kColumnAfter)},
                  history_texts::kFiles, this);
    filesLabel->setBuddy(files);
    keeps = new QLabel(this);
    keeps->setWordWrap(true);
    undoButton = new QPushButton(T(history_texts::kUndo), this);
    undoButton->setAccessibleName(T(history_texts::kUndo).remove(QLatin1Char('&')));
    closeButton = new QPushButton(T(history_texts::kClose), this);
    closeButton->setAccessibleName(T(history_texts::kClose));
    closeButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(undoButton);
    buttons->addWidget(closeButton);
    layout->addWidget(changesLabel);
    layout->addWidget(changes, 3);
    layout->addWidget(filesLabel);
    layout->addWidget(files, 2);
    layout->addWidget(keeps);
    layout->addLayout(buttons);

    // Each column as wide as what it shows; the folder and the file names take what is left.
    for (QTreeWidget* table : {changes, files}) {
        QHeaderView* header = table->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    changes->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char('M')) * 72, metrics.height() * 34);

    connect(changes, &QTreeWidget::currentItemChanged, this, [this] { ShowFiles(); });
    connect(undoButton, &QPushButton::clicked, this, &HistoryDialog::Undo_Click);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString HistoryDialog::TimeText(FILETIME utc) const {
    const std::optional<DateTime> local = LocalDateTimeOf(utc, services_.timeZone);
    if (!local) return T(history_texts::kNotKnown);
    const DateTime value = *local;
    return QString::fromStdString(services_.regional.BoxDate(value) + " " +
                                  services_.regional.BoxTime(value));
}

void HistoryDialog::Refresh() {
    const ChangeId selected = changes->currentItem() != nullptr
                                  ? changes->currentItem()->data(0, Qt::UserRole).toLongLong()
                                  : 0;
    shown_ = services_.history.Changes();
    changes->clear();
    QTreeWidgetItem* current = nullptr;
    for (const ChangeSummary& change : shown_) {
        auto* item = new QTreeWidgetItem(changes);
        item->setText(0, TimeText(change.started));
        item->setText(1, QString::fromStdString(change.header.label));
        item->setText(2, ShownName(change.header.folder));
        item->setText(3, Number(change.files));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(4, T(StateText(change)));
        item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(change.id));
        if (change.id == selected || current == nullptr) current = item;
    }
    if (current != nullptr) changes->setCurrentItem(current);
    ShowFiles();
    const HistoryBounds bounds = services_.history.Bounds();
    keeps->setText(services_.onDisk
                       ? T(history_texts::kKeeps).arg(Number(bounds.changes), Number(bounds.files))
                       : T(history_texts::kKeepsInMemory));
}

void HistoryDialog::ShowFiles() {
    files->clear();
    const int row = changes->currentItem() != nullptr
                        ? changes->indexOfTopLevelItem(changes->currentItem())
                        : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        undoButton->setEnabled(false);
        return;
    }
    const ChangeSummary& change = shown_[static_cast<std::size_t>(row)];
    undoButton->setEnabled(CanUndo(change));
    // Only what is listed is read: a change's million records would hold the window.
    const std::vector<PassRecord> records = services_.history.FirstFiles(change.id, kFilesListed);
    const std::string& folder = change.header.folder;
    for (const PassRecord& record : records) {
        std::string_view name = record.path;
        if (!folder.empty() && name.starts_with(folder)) name.remove_prefix(folder.size());
        while (name.starts_with('/') || name.starts_with('\\')) name.remove_prefix(1);
        const bool written = record.outcome != PassOutcome::NotWritten;
        std::vector<std::array<QString, 3>> values;
        if (record.write.kind == ChangeKind::Times) {
            const TimesChange& write = record.write.times;
            const FileTimes& before = record.before.times.times;
            const FileTimes& after = record.after.times.times;
            if (write.creation) {
                values.push_back({T(history_texts::kCreation), TimeText(before.creation),
                                  TimeText(after.creation)});
            }
            if (write.lastWrite) {
                values.push_back({T(history_texts::kLastWrite), TimeText(before.lastWrite),
                                  TimeText(after.lastWrite)});
            }
            if (write.lastAccess) {
                values.push_back({T(history_texts::kLastAccess), TimeText(before.lastAccess),
                                  TimeText(after.lastAccess)});
            }
        } else {
            const AttributesReading& before = record.before.attributes;
            const AttributesReading& after = record.after.attributes;
            values.push_back(
                {T(history_texts::kReadOnly), YesNo(before.value, 1), YesNo(after.value, 1)});
            values.push_back(
                {T(history_texts::kHidden), YesNo(before.value, 2), YesNo(after.value, 2)});
            if (before.permissions != 0 || after.permissions != 0) {
                values.push_back({T(history_texts::kPermissions), Permissions(before.permissions),
                                  Permissions(after.permissions)});
            }
        }
        bool first = true;
        for (const auto& [what, before, after] : values) {
            auto* item = new QTreeWidgetItem(files);
            if (first) item->setText(0, ShownName(name));
            item->setText(1, what);
            item->setText(2, before);
            item->setText(3, written ? after : T(history_texts::kNotWritten));
            first = false;
        }
    }
    if (change.files > kFilesListed) {
        auto* more = new QTreeWidgetItem(files);
        const std::size_t others = change.files - kFilesListed;
        more->setText(0, T(FormFor(history_texts::kMoreFiles, others)).arg(Number(others)));
    }
}

void HistoryDialog::Undo_Click() {
    const int row = changes->currentItem() != nullptr
                        ? changes->indexOfTopLevelItem(changes->currentItem())
                        : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size() || !undo) return;
    const ChangeSummary& change = shown_[static_cast<std::size_t>(row)];
    if (!CanUndo(change)) return;
    bool newest = false;
    for (const ChangeSummary& other : shown_) {
        if (CanUndo(other)) {
            newest = other.id == change.id;
            break;
        }
    }
    undo(change.id, newest);
    Refresh();
}

}  // namespace tavorel
