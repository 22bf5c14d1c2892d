/*
 * Serves a vector of listed files to Qt views; setFiles swaps the whole vector inside a model
 * reset, so that views drop their old indexes.
 */
#include "controls/name_list_model.h"

#include "controls/shown_name.h"

namespace tavorel {

void NameListModel::setFiles(std::vector<ListedFile> files) {
    beginResetModel();
    files_ = std::move(files);
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex& parent) const {
    // A list row has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= files_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return ShownName(files_[static_cast<std::size_t>(index.row())].name);
    }
    return {};
}

}  // namespace tavorel
