#include "controls/chooser_list_view.h"

#include <QMouseEvent>

namespace tavorel {

ChooserListView::ChooserListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
}

int ChooserListView::highlightedRow() const {
    if (selectionModel() == nullptr) return -1;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ChooserListView::highlightRow(int row) {
    const QuietChange quiet(*this);
    if (row < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Before the first show the view has no size yet: scrolling then would hide the top rows.
    if (isVisible()) scrollTo(index);
}

void ChooserListView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (quiet_ || highlightedRow() < 0) return;
    // A mouse press that moves the selection raises clicked() on release, once with the click.
    if (mouseDown_) {
        changedDuringMouse_ = true;
        return;
    }
    emit clicked();
}

void ChooserListView::mousePressEvent(QMouseEvent* event) {
    mouseDown_ = true;
    changedDuringMouse_ = false;
    QListView::mousePressEvent(event);
}

void ChooserListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (!mouseDown_) return;  // the release of a double click, or a press that started elsewhere
    mouseDown_ = false;
    const bool onSelectedEntry = indexAt(event->position().toPoint()).isValid() &&
                                 indexAt(event->position().toPoint()).row() == highlightedRow();
    if (changedDuringMouse_ || onSelectedEntry) emit clicked();
    changedDuringMouse_ = false;
}

QItemSelectionModel::SelectionFlags ChooserListView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    // Ctrl+click or Ctrl+Space would leave the list with no entry chosen, which the classic
    // lists never allow the user to do.
    if (flags.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return flags;
}

}  // namespace tavorel
