#pragma once

#include <QString>
#include <vector>

#include "controls/chooser_list_view.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

class NameListModel;

// The file list: the files of one folder whose names match the pattern, sorted by name, at most
// one selected, each kept as the system listed it. Setting the folder raises pathChanged();
// every selection, by the user or by setSelectedIndex(), raises clicked(). Both are emitted
// directly: the handler has run to its end when the statement that raised it returns.
class FileListBox : public ChooserListView {
    Q_OBJECT
  public:
    explicit FileListBox(const FileSystem& fileSystem, QWidget* parent = nullptr);

    // Re-filters the folder's files (one more reading of the folder) when the pattern changes;
    // the selection is then cleared and no signal is raised.
    void setPattern(const QString& pattern);

    // Makes `path` the list's folder and reads it afresh, even when it already was; then raises
    // pathChanged(). A folder that cannot be read lists no file. Nothing is selected afterwards.
    void setFolder(const QString& path);
    // The same, with the folder's files already read, kept and sorted as Shown gives them for
    // the list's pattern, which is kFirstPattern until setPattern changes it.
    void setFolder(const QString& path, std::vector<ListedFile> shown);
    // The files of a folder that a list of `pattern` shows, in its order.
    [[nodiscard]] static std::vector<ListedFile> Shown(std::vector<ListedFile> files,
                                                       const QString& pattern);
    static constexpr const char* kFirstPattern = "*.*";
    [[nodiscard]] QString folder() const { return folder_; }

    [[nodiscard]] int count() const;
    [[nodiscard]] int selectedIndex() const { return highlightedRow(); }
    // Selects entry `index` and raises clicked() — also when it is the entry already selected,
    // since the window shows the file afresh on every selection. Outside the list: false,
    // and nothing changes or is raised.
    bool setSelectedIndex(int index);
    // Selects entry `index` as the user sees it, without raising clicked(): the window shows
    // the file itself.
    void highlight(int index);
    // As the list shows them; "" when none or outside the list.
    [[nodiscard]] QString selectedFileName() const;
    [[nodiscard]] QString fileName(int index) const;
    // The entries as the system listed them, in the list's order.
    [[nodiscard]] const std::vector<ListedFile>& files() const;
    [[nodiscard]] const ListedFile* selectedFile() const;

  signals:
    void pathChanged();

  private:
    void reload();
    void showFiles(std::vector<ListedFile> files);

    const FileSystem& fileSystem_;
    NameListModel* model_;
    QString pattern_ = QString::fromLatin1(kFirstPattern);
    QString folder_;
    bool hasFolder_ = false;
};

}  // namespace tavorel
