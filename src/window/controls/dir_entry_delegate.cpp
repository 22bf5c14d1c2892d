/*
 * Indents directory rows by their depth. Painting and measuring take the same offset from
 * indentOf, so the width a row reports covers the shift it is drawn with.
 */
#include "controls/dir_entry_delegate.h"

#include "controls/dir_list_model.h"

namespace tavorel {

int DirEntryDelegate::indentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Three quarters of an icon a step: the levels stand apart and deep paths stay readable.
    const int step = qMax(4, option.decorationSize.width() * 3 / 4);
    // With 16-pixel icons a step is 12 pixels, so a row at depth 2 starts 24 pixels in.
    return index.data(DirListModel::DepthRole).toInt() * step;
}

void DirEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem shifted(option);
    // Only the left edge moves; the right edge stays within the view's row.
    shifted.rect.setLeft(shifted.rect.left() + indentOf(option, index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize DirEntryDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += indentOf(option, index);
    return size;
}

}  // namespace tavorel
