#pragma once

#include <QStyledItemDelegate>

namespace tavorel {

// Draws each directory-list row one indentation step further in per level of depth, so the
// list reads as the path from the root down to the open folder and its subfolders.
class DirEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override;

  private:
    [[nodiscard]] static int indentOf(const QStyleOptionViewItem& option, const QModelIndex& index);
};

}  // namespace tavorel
