/*
 * Holds the directory rows and answers the view's questions by role, each answer coming from the
 * one entry at that row. The rows are replaced only as a whole, through setEntries.
 */
#include "controls/dir_list_model.h"

#include "controls/shown_name.h"

namespace tavorel {

DirListModel::DirListModel(QIcon openIcon, QIcon closedIcon, QObject* parent)
    : QAbstractListModel(parent),
      openIcon_(std::move(openIcon)),
      closedIcon_(std::move(closedIcon)) {}

void DirListModel::setEntries(std::vector<DirEntry> entries) {
    // The swap must lie between the two reset calls: they make attached views drop indexes and
    // selection that refer to the old rows.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int DirListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant DirListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= entries_.size()) return {};
    const DirEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return ShownText(entry.name);
        case Qt::ToolTipRole:
            return ShownText(entry.path);
        case Qt::DecorationRole:
            return entry.open ? openIcon_ : closedIcon_;
        case DepthRole:
            return entry.depth;
        default:
            return {};
    }
}

}  // namespace tavorel
