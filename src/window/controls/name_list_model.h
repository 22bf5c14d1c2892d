#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace tavorel {

// The names of a file list, one row each; plain data so that 100,000 rows stay cheap.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(QStringList names);
    [[nodiscard]] const QStringList& names() const { return names_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  private:
    QStringList names_;
};

}  // namespace tavorel
