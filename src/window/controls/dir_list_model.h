#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <vector>

namespace tavorel {

struct DirEntry {
    QString path;
    QString name;
    int depth = 0;
    bool open = false;  // the open folder and its ancestors
};

// The rows of a directory list; DepthRole gives each row's indentation step.
class DirListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int DepthRole = Qt::UserRole + 1;

    DirListModel(QIcon openIcon, QIcon closedIcon, QObject* parent);

    void setEntries(std::vector<DirEntry> entries);
    [[nodiscard]] const std::vector<DirEntry>& entries() const { return entries_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  private:
    QIcon openIcon_;
    QIcon closedIcon_;
    std::vector<DirEntry> entries_;
};

}  // namespace tavorel
