// Files and folders dropped from the desktop's file manager, or named on the command line: the
// lists go there as the user would take them, drive, then folder, then file.

#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/dropped_items.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"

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

// A path is taken in the current folder; an address (https://..., smb://...) stays one, and is
// refused as a drop of it is.
void Form1::OpenPaths(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) {
        const QUrl address(path);
        if (path.contains(QStringLiteral("://")) && address.scheme().size() > 1) {
            urls << address;
        } else {
            urls << QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
        }
    }
    Form_OLEDragDrop(urls);
}

void Form1::Form_OLEDragDrop(const QList<QUrl>& urls) {
    if (CommandRunning()) return;
    std::vector<DroppedItem> items;
    for (const QUrl& url : urls) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        DroppedItem item{url.isLocalFile() && !path.isEmpty(), path.toStdString()};
        if (item.local) {
            item.isFolder = services_.fileSystem.IsFolder(item.path);
            // A special file (a pipe, a socket) is there, though the lists show none.
            item.missing = !item.isFolder && services_.fileSystem.ReadTimes(item.path).failure ==
                                                 FileFailure::NotFound;
        }
        items.push_back(std::move(item));
    }
    const DropPlan plan = PlanDrop(items);
    if (plan.kind == DropKind::Nothing) return;
    if (plan.kind == DropKind::NotLocal) return ShowMessage(texts::kNotLocalDrop);
    if (plan.kind == DropKind::Missing) {
        const QString message = FailureMessage(
            texts::kMissingDrop, QString::fromStdString(plan.folder), FileFailure::None);
        (void)services_.messageBox.Show(message.toStdString(), MessageStyle::OkOnly, "");
        return;
    }

    const QString folder = QtPath(plan.folder);
    const QString drive = Drive1->driveOf(folder);
    if (!drive.isEmpty() && drive != Drive1->drive()) (void)Drive1->setDrive(drive);
    if (!Dir1->setPath(folder)) return;
    if (plan.kind == DropKind::File) {
        SelectFileNamed(QtPath(plan.fileName));
    } else {
        ShowOpeningFile();
    }
}

// A file made since the folder was read is found once the folder is read again; a name the list
// does not hold even then (a special file, a link) leaves the first file shown.
void Form1::SelectFileNamed(const QString& name) {
    const auto find = [this, &name] {
        for (int index = 0; index < File1->count(); ++index) {
            if (File1->fileName(index) == name) return index;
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
