// Files and folders dropped from the desktop's file manager, or named on the command line: the
// lists go there as the user would take them, drive, then folder, then file.

#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include "common/failure_report.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/commands/dropped_items.h"
#include "core/services/file_system.h"
#include "core/services/window_services.h"
#include "form1/form1.h"

namespace tavorel {

bool Form1::event(QEvent* event) {
    if (TakeUrlDrag(event)) return true;
    return QWidget::event(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (TakeUrlDrag(event)) return true;
    return QWidget::eventFilter(watched, event);
}

// Texts dragged between the boxes stay theirs; only lists of files and addresses are taken.
bool Form1::TakeUrlDrag(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drag = static_cast<QDropEvent*>(event);
    if (!drag->mimeData() || !drag->mimeData()->hasUrls()) return false;
    drag->acceptProposedAction();
    if (type == QEvent::Drop) {
        // The file manager waits for the drop to end: what follows, a message included, runs
        // once it has.
        QMetaObject::invokeMethod(
            this, [this, urls = drag->mimeData()->urls()] { Form_OLEDragDrop(urls); },
            Qt::QueuedConnection);
    }
    return true;
}

namespace {

// The local path of a file's address with every byte of its name: a file manager escapes each
// byte of a name that is not UTF-8, and QUrl, reading escapes as UTF-8, would lose those bytes.
std::optional<QString> LocalPath(const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    QString local = url.toLocalFile();
    const QString lossy = url.path(QUrl::FullyDecoded);
    const QString exact = QtPath(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    if (lossy != exact) {
        // toLocalFile puts a share's host before the path, or takes a drive's path without its
        // first slash.
        if (local.endsWith(lossy)) {
            local = local.left(local.size() - lossy.size()) + exact;
        } else if (local == lossy.mid(1)) {
            local = exact.mid(1);
        }
    }
    if (local.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(local);
}

QString ReasonRefused(const PathEntry& entry) {
    switch (entry.kind) {
        case EntryKind::Special:
            return QString::fromUtf8(texts::kReasonSpecialFile);
        case EntryKind::NotAFolder:
            return QString::fromUtf8(texts::kReasonNotAFolder);
        default:
            return ReasonText(entry.failure == FileFailure::None ? FileFailure::Other
                                                                 : entry.failure);
    }
}

}  // namespace

// A path is taken in the current folder; an address (https://..., smb://...) stays one, and is
// refused as a drop of it is.
void Form1::OpenPaths(const std::vector<std::string>& paths) {
    std::vector<std::optional<QString>> named;
    for (const std::string& path : paths) {
        const QString given = QtPath(path);
        const QUrl address(given);
        if (given.contains(QStringLiteral("://")) && address.scheme().size() > 1) {
            named.push_back(LocalPath(address));
        } else {
            // Not cleaned: the system says what "notes.txt/" or "link/.." names.
            const QString absolute =
                QDir::isAbsolutePath(given) ? given : CurrentFolder() + QLatin1Char('/') + given;
            named.emplace_back(QDir::toNativeSeparators(absolute));
        }
    }
    OpenNamedPaths(named);
}

void Form1::Form_OLEDragDrop(const QList<QUrl>& urls) {
    std::vector<std::optional<QString>> named;
    for (const QUrl& url : urls) named.push_back(LocalPath(url));
    OpenNamedPaths(named);
}

void Form1::OpenNamedPaths(const std::vector<std::optional<QString>>& named) {
    if (CommandRunning()) return;
    std::vector<DroppedItem> items;
    for (const std::optional<QString>& path : named) {
        DroppedItem item;
        item.local = path.has_value();
        if (item.local) {
            item.named = SystemPath(*path);
            item.path = SystemPath(QDir::toNativeSeparators(QDir::cleanPath(*path)));
            item.entry = services_.fileSystem.EntryAt(item.named);
        }
        items.push_back(std::move(item));
    }
    const DropPlan plan = PlanDrop(items);
    if (plan.kind == DropKind::Nothing) return;
    if (plan.kind == DropKind::NotLocal) return ShowMessage(texts::kNotLocalDrop);
    if (plan.kind == DropKind::Refused) {
        const QString path = ShownName(plan.folder);
        const QString message =
            plan.refused.kind == EntryKind::Missing
                ? FailureMessage(texts::kMissingDrop, path, FileFailure::None)
                : FailureMessage(texts::kRefusedDrop, path, ReasonRefused(plan.refused));
        (void)services_.messageBox.Show(message.toStdString(), MessageStyle::OkOnly, "");
        return;
    }

    const QString folder = QtPath(plan.folder);
    const QString drive = Drive1->driveOf(folder);
    if (!drive.isEmpty() && drive != Drive1->drive()) (void)Drive1->setDrive(drive);
    if (!Dir1->setPath(folder)) return;
    if (plan.kind == DropKind::File) {
        SelectFileNamed(plan.fileName);
    } else {
        ShowOpeningFile();
    }
}

// A file made since the folder was read is found once the folder is read again; a name the list
// does not hold even then (a special file, a link) leaves the first file shown.
void Form1::SelectFileNamed(const std::string& name) {
    const auto find = [this, &name] {
        const std::vector<ListedFile>& files = File1->files();
        for (std::size_t index = 0; index < files.size(); ++index) {
            if (files[index].name == name) return static_cast<int>(index);
        }
        return -1;
    };
    int index = find();
    if (index < 0) {
        File1->setFolder(File1->folder());
        index = find();
    }
    if (index >= 0) (void)File1->setSelectedIndex(index);
}

}  // namespace tavorel
