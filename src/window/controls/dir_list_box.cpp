/*
 * Opens folders in a list that shows the way down to the open folder and its subfolders. A path, a
 * drive, a double click and Enter all end in open(), which fills the rows, files the folder under
 * its drive and then reports a move. The folder is checked and read before the rows or the path
 * are touched, so a failed opening leaves both standing. The drive roots and the last folder of
 * each are kept beside the rows and outlive every change of folder.
 */
#include "controls/dir_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

#include "controls/answering_wait.h"
#include "controls/dir_entry_delegate.h"
#include "controls/dir_list_model.h"
#include "controls/folder_path.h"
#include "controls/name_order.h"
#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "core/text/join_path.h"

namespace tavorel {

DirListBox::DirListBox(const FileSystem& fileSystem, QWidget* parent)
    : ChooserListView(parent),
      fileSystem_(fileSystem),
      model_(new DirListModel(style()->standardIcon(QStyle::SP_DirOpenIcon),
                              style()->standardIcon(QStyle::SP_DirClosedIcon), this)) {
    setItemDelegate(new DirEntryDelegate(this));
    setModel(model_);
}

bool DirListBox::setPath(const QString& folder) {
    const QString target = CleanFolderPath(folder);
    const std::string native = SystemPath(target);
    if (!fileSystem_.IsFolder(native)) return false;
    // Only the folders are kept; the files of a folder of a million are read off the window's
    // thread and dropped there.
    const auto contents =
        AnsweringWait([&fileSystem = fileSystem_, &native]() -> std::optional<FolderContents> {
            auto listed = fileSystem.ListFolder(native);
            if (listed) listed->files = {};
            return listed;
        });
    return open(target, contents);
}

// The folder is checked again although its contents are given: it may have gone since they were
// read.
bool DirListBox::setPath(const QString& folder, const std::optional<FolderContents>& listed) {
    const QString target = CleanFolderPath(folder);
    if (!fileSystem_.IsFolder(SystemPath(target))) return false;
    return open(target, listed);
}

bool DirListBox::open(const QString& folder, const std::optional<FolderContents>& contents) {
    if (!contents) return false;
    // Compared before showFolder() overwrites path_. Opening the open folder again renews the rows
    // but raises no signal, and a move is signalled last, so a handler finds the rows and the
    // drive's memory already up to date.
    const bool moved = folder != path_;
    showFolder(folder, *contents);
    remember(folder);
    if (moved) emit changed();
    return true;
}

bool DirListBox::setPathToDrive(const QString& root) {
    // Read the drives again: one mounted since the last look gets its memory from now on.
    driveRoots_.clear();
    for (const Drive& drive : fileSystem_.Drives()) {
        driveRoots_.push_back(QString::fromStdString(drive.root));
    }
    // A root the system does not list is added all the same, so that remember() can file folders
    // under it.
    if (std::find(driveRoots_.begin(), driveRoots_.end(), root) == driveRoots_.end()) {
        driveRoots_.push_back(root);
    }
    // Keeps remember() from appending the same drives a second time.
    driveRootsRead_ = true;
    const auto remembered = currentFolderOfDrive_.constFind(root);
    if (remembered != currentFolderOfDrive_.constEnd() && setPath(*remembered)) return true;
    return setPath(root);
}

// With no row highlighted, the open folder stands in.
QString DirListBox::highlightedPath() const {
    const int row = highlightedRow();
    if (row < 0) return path_;
    return model_->entries()[static_cast<std::size_t>(row)].path;
}

void DirListBox::showFolder(const QString& folder, const FolderContents& contents) {
    path_ = folder;
    std::vector<DirEntry> entries;
    int depth = 0;
    for (FolderStep& step : FolderChain(folder)) {
        entries.push_back({std::move(step.path), std::move(step.name), depth++, true});
    }
    // Taken before the subfolders are added, while the open folder is still the last row. For
    // "/home/ana" holding "b10" and "b2", the chain fills rows 0 to 2 at depths 0 to 2, openRow is
    // 2, and "b2" then "b10" follow as rows 3 and 4, both at depth 3.
    const int openRow = static_cast<int>(entries.size()) - 1;
    QStringList names;
    names.reserve(static_cast<qsizetype>(contents.folders.size()));
    for (const std::string& name : contents.folders) names.push_back(QtPath(name));
    SortNames(names);
    for (QString& name : names) {
        // Joined first, since the next statement moves the name away.
        QString child = QtPath(JoinPath(SystemPath(folder), SystemPath(name)));
        entries.push_back({std::move(child), std::move(name), depth, false});
    }
    const QuietChange quiet(*this);
    model_->setEntries(std::move(entries));
    // The path reads from the root down: the ancestors stay in sight where they fit.
    scrollToTop();
    highlightRow(openRow);
}

// A negative row is expected here: Enter passes on highlightedRow() unchecked.
void DirListBox::openRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    // The entry is copied: opening it replaces the rows.
    const QString target = model_->entries()[static_cast<std::size_t>(row)].path;
    // An entry that cannot be opened any more (removed, no right to read) leaves the list as is.
    static_cast<void>(setPath(target));
}

void DirListBox::remember(const QString& folder) {
    if (!driveRootsRead_) {
        for (const Drive& drive : fileSystem_.Drives()) {
            driveRoots_.push_back(QtPath(drive.root));
        }
        driveRootsRead_ = true;
    }
    // With the roots "/" and "/media/usb", "/media/usb/a" is filed under "/media/usb". A drive
    // mounted since the roots were read is not among them until setPathToDrive() reads them again.
    const QString root = LongestRootOf(folder, driveRoots_);
    if (!root.isEmpty()) currentFolderOfDrive_.insert(root, folder);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        openRow(index.row());
        event->accept();
        return;
    }
    ChooserListView::mouseDoubleClickEvent(event);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRow(highlightedRow());
        // Enter is used up even when no row was opened, so it does not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    ChooserListView::keyPressEvent(event);
}

}  // namespace tavorel
