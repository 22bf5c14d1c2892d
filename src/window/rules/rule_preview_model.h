#pragma once

// The preview's rows as a table: a file, its state, then for each time the value now and the
// value the disk will keep. Texts are made only for the rows drawn, so that a tree of 100,000
// files costs no more than its rows; sorting orders an index, by text or by instant.

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "core/regional/regional.h"
#include "core/rules/time_rule.h"
#include "core/time/time_zone.h"

namespace tavorel {

class RulePreviewModel : public QAbstractTableModel {
  public:
    enum Column {
        File,
        State,
        CreationNow,
        CreationNew,
        WriteNow,
        WriteNew,
        AccessNow,
        AccessNew,
        ColumnCount
    };

    RulePreviewModel(const Regional& regional, const TimeZone& timeZone, QObject* parent);

    // `folder` is left out of the paths shown.
    // Shown in the order of `column`; the rows put aside and the order of a million rows are
    // dealt with off the window's thread while it answers.
    void SetRows(std::vector<PreviewRow> rows, const std::string& folder, int column,
                 Qt::SortOrder order);
    [[nodiscard]] const std::vector<PreviewRow>& Rows() const { return rows_; }
    // The rows, taken out: the model shows none after.
    [[nodiscard]] std::vector<PreviewRow> TakeRows();
    // The row shown at `index`, in the order shown.
    [[nodiscard]] const PreviewRow& RowAt(int index) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    [[nodiscard]] QString Text(const PreviewRow& row, int column) const;

    const Regional& regional_;
    const TimeZone& timeZone_;
    std::vector<PreviewRow> rows_;
    std::vector<int> order_;
    std::string folder_;
};

[[nodiscard]] QString StateText(const PreviewRow& row);
// A file time as the preview shows it: the short date and the long time, on the local clock.
[[nodiscard]] QString LocalTimeText(const Regional& regional, const TimeZone& timeZone,
                                    FILETIME utc);

}  // namespace tavorel
