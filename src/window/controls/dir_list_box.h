#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "controls/chooser_list_view.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

class DirListModel;

// The directory list: the open folder's ancestors from the root down, each one step further
// indented, then the open folder's subfolders. A click or a keyboard move of the highlight raises
// clicked() and keeps the path; a double click or Enter opens the entry, which raises changed().
// Both are emitted directly: the handler has run to its end when the statement returns.
class DirListBox : public ChooserListView {
    Q_OBJECT
  public:
    explicit DirListBox(const FileSystem& fileSystem, QWidget* parent = nullptr);

    [[nodiscard]] QString path() const { return path_; }
    // Opens `folder` and raises changed() when it differs from the open one. A folder that is
    // not there or cannot be read (a drive that is not ready) gives false and changes nothing.
    [[nodiscard]] bool setPath(const QString& folder);
    // The same, with the folder's contents already read (the start folder, read while the
    // window was made); none where it could not be read.
    [[nodiscard]] bool setPath(const QString& folder, const std::optional<FolderContents>& listed);
    // Opens the folder last opened on that drive during this run, else the drive's root
    // (also when the remembered folder has gone meanwhile); fails like setPath.
    [[nodiscard]] bool setPathToDrive(const QString& root);

    [[nodiscard]] QString highlightedPath() const;

  signals:
    void changed();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    [[nodiscard]] bool open(const QString& folder, const std::optional<FolderContents>& contents);
    void showFolder(const QString& folder, const FolderContents& contents);
    void openRow(int row);
    void remember(const QString& folder);

    const FileSystem& fileSystem_;
    DirListModel* model_;
    QString path_;
    std::vector<QString> driveRoots_;
    bool driveRootsRead_ = false;
    QHash<QString, QString> currentFolderOfDrive_;
};

}  // namespace tavorel
