#pragma once

#include <QAbstractListModel>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

// The files of a file list, one row each, kept as the system listed them; a row's text is made
// only when the view draws it, so that 100,000 rows stay cheap.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setFiles(std::vector<ListedFile> files);
    [[nodiscard]] const std::vector<ListedFile>& files() const { return files_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<ListedFile> files_;
};

}  // namespace tavorel
