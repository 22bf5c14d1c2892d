/*
 * Lists one folder's files that match a pattern, in sorted order. A new folder or pattern ends in
 * showFiles(), which replaces the rows and drops the selection, whether reload() has just read the
 * folder or the caller brings a list prepared by Shown(). Folder and pattern are stored before
 * reload() runs, because it works from the stored values, and pathChanged() follows once the rows
 * are in place.
 */
#include "controls/file_list_box.h"

#include "controls/answering_wait.h"
#include "controls/name_list_model.h"
#include "controls/name_order.h"
#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "core/text/file_pattern.h"

namespace tavorel {

FileListBox::FileListBox(const FileSystem& fileSystem, QWidget* parent)
    : ChooserListView(parent), fileSystem_(fileSystem), model_(new NameListModel(this)) {
    // One row height for all lets the view lay out 100,000 names without measuring each.
    setUniformItemSizes(true);
    setModel(model_);
}

void FileListBox::setPattern(const QString& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    // Before the first setFolder() there is nothing to read; the pattern is just kept for it.
    if (hasFolder_) reload();
}

void FileListBox::setFolder(const QString& path) {
    folder_ = path;
    hasFolder_ = true;
    reload();
    emit pathChanged();
}

void FileListBox::setFolder(const QString& path, std::vector<ListedFile> shown) {
    folder_ = path;
    hasFolder_ = true;
    showFiles(std::move(shown));
    emit pathChanged();
}

std::vector<ListedFile> FileListBox::Shown(std::vector<ListedFile> files, const QString& pattern) {
    const std::string wanted = pattern.toStdString();
    std::erase_if(files,
                  [&wanted](const ListedFile& file) { return !MatchesPattern(wanted, file.name); });
    // Sorted after the filter, so that no collation key is made for a name that is dropped.
    SortFiles(files);
    return files;
}

// The reading works on its own copies of the path and the pattern, not on the members.
void FileListBox::reload() {
    // Off the window's thread: a folder of a million files takes seconds to read and sort.
    std::vector<ListedFile> files =
        AnsweringWait([&fileSystem = fileSystem_, path = SystemPath(folder_), pattern = pattern_] {
            // A folder removed meanwhile or one the user may not read simply lists nothing.
            auto contents = fileSystem.ListFolder(path);
            return contents ? Shown(std::move(contents->files), pattern)
                            : std::vector<ListedFile>{};
        });
    showFiles(std::move(files));
}

void FileListBox::showFiles(std::vector<ListedFile> files) {
    const QuietChange quiet(*this);
    model_->setFiles(std::move(files));
    // The old row number would point at some other file among the new rows.
    highlightRow(-1);
}

int FileListBox::count() const { return model_->rowCount(); }

bool FileListBox::setSelectedIndex(int index) {
    if (index < 0 || index >= count()) return false;
    // Moved before the signal, so that a handler asking for selectedFile() gets the new one.
    highlightRow(index);
    emit clicked();
    return true;
}

void FileListBox::highlight(int index) { highlightRow(index); }

QString FileListBox::selectedFileName() const { return fileName(selectedIndex()); }

QString FileListBox::fileName(int index) const {
    if (index < 0 || index >= count()) return {};
    // Made for display: marks may replace characters, so files are reached through files()
    // instead.
    return ShownName(files()[static_cast<std::size_t>(index)].name);
}

const std::vector<ListedFile>& FileListBox::files() const { return model_->files(); }

const ListedFile* FileListBox::selectedFile() const {
    const int index = selectedIndex();
    if (index < 0 || index >= count()) return nullptr;
    // Points into the model's own list, so it holds only until the rows are next replaced.
    return &files()[static_cast<std::size_t>(index)];
}

}  // namespace tavorel
