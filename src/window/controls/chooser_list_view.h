#pragma once

#include <QListView>

namespace tavorel {

// A single-choice list whose `clicked()` follows the classic list boxes: raised once for each
// user click on an entry and once for each keyboard move of the selection, never by the code
// that fills the list or selects an entry (the owner raises it there itself when it should).
// Signals are emitted directly, so a connected handler runs to its end inside the event or
// the statement that raised it.
class ChooserListView : public QListView {
    Q_OBJECT
  public:
    explicit ChooserListView(QWidget* parent = nullptr);

    [[nodiscard]] int highlightedRow() const;  // -1 when none

  signals:
    void clicked();

  protected:
    // Selects `row` as the user would see it, without raising clicked(); -1 clears it.
    void highlightRow(int row);
    // Fills the list: the model may change under this guard without raising clicked().
    class QuietChange {
      public:
        explicit QuietChange(ChooserListView& view) : view_(view), was_(view.quiet_) {
            view_.quiet_ = true;
        }
        ~QuietChange() { view_.quiet_ = was_; }
        QuietChange(const QuietChange&) = delete;
        QuietChange& operator=(const QuietChange&) = delete;

      private:
        ChooserListView& view_;
        bool was_;
    };

    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    [[nodiscard]] QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event) const override;

  private:
    bool quiet_ = false;
    bool mouseDown_ = false;
    bool changedDuringMouse_ = false;
};

}  // namespace tavorel
