#include "controls/file_list_box.h"

#include "controls/name_list_model.h"
#include "controls/name_order.h"
#include "core/file_pattern.h"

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
    if (hasFolder_) reload();
}

void FileListBox::setFolder(const QString& path) {
    folder_ = path;
    hasFolder_ = true;
    reload();
    emit pathChanged();
}

void FileListBox::reload() {
    FolderContents contents;
    QStringList names;
    // A folder removed meanwhile or one the user may not read simply lists nothing.
    if (fileSystem_.ListFolder(folder_.toStdString(), contents)) {
        const std::string pattern = pattern_.toStdString();
        names.reserve(static_cast<qsizetype>(contents.files.size()));
        for (const std::string& file : contents.files) {
            if (MatchesPattern(pattern, file)) names.push_back(QString::fromStdString(file));
        }
        SortNames(names);
    }
    const QuietChange quiet(*this);
    model_->setNames(std::move(names));
    highlightRow(-1);
}

int FileListBox::count() const { return model_->rowCount(); }

bool FileListBox::setSelectedIndex(int index) {
    if (index < 0 || index >= count()) return false;
    highlightRow(index);
    emit clicked();
    return true;
}

QString FileListBox::selectedFileName() const { return fileName(selectedIndex()); }

QString FileListBox::fileName(int index) const {
    if (index < 0 || index >= count()) return {};
    return model_->names()[index];
}

}  // namespace tavorel
