#include "rules/rule_preview_model.h"

#include <QBrush>
#include <QColor>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <thread>

#include "common/failure_report.h"
#include "controls/answering_wait.h"
#include "controls/shown_name.h"
#include "core/time/local_date_time.h"
#include "rules/rule_dialog_texts.h"

namespace tavorel {
namespace {

// The instant a column shows, for sorting by time.
FILETIME TimeOf(const PreviewRow& row, int column) {
    switch (column) {
        case RulePreviewModel::CreationNow:
            return row.now.creation;
        case RulePreviewModel::CreationNew:
            return row.kept.creation;
        case RulePreviewModel::WriteNow:
            return row.now.lastWrite;
        case RulePreviewModel::WriteNew:
            return row.kept.lastWrite;
        case RulePreviewModel::AccessNow:
            return row.now.lastAccess;
        default:
            return row.kept.lastAccess;
    }
}

bool IsNewColumn(int column) {
    return column == RulePreviewModel::CreationNew || column == RulePreviewModel::WriteNew ||
           column == RulePreviewModel::AccessNew;
}

// A row's place in a sort: the first bytes of what it is sorted by, as one number, and the row.
// Most comparisons of a million rows end on the number, without going to the rows at all.
struct SortKey {
    std::uint64_t head;
    int row;
};

// The eight bytes of `path` from `from` on, the first the most significant, as the bytes are
// compared (unsigned); the bytes past its end count as the lowest, as an end compares first.
std::uint64_t HeadOf(std::string_view path, std::size_t from) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < sizeof head; ++i) {
        const std::size_t at = from + i;
        head = (head << 8) | (at < path.size() ? static_cast<unsigned char>(path[at]) : 0u);
    }
    return head;
}

// The bytes every path starts with: a folder's files differ only after it.
std::size_t SharedStart(const std::vector<PreviewRow>& rows) {
    if (rows.empty()) return 0;
    std::string_view shared = rows.front().path;
    for (const PreviewRow& row : rows) {
        const std::string_view path = row.path;
        const auto [end, ignored] =
            std::mismatch(shared.begin(), shared.end(), path.begin(), path.end());
        shared = shared.substr(0, static_cast<std::size_t>(end - shared.begin()));
    }
    return shared.size();
}

// Past this many keys, sorting them over several threads takes less than starting those.
constexpr std::size_t kSortSpreadFrom = 100'000;

// The keys sorted in a few stretches at once, one a thread, then the stretches merged in pairs,
// the pairs at once too: no two keys are alike (each holds its row), so the order is the one a
// single sort gives.
template <typename Before>
void SortOverThreads(std::vector<SortKey>& keys, const Before& before) {
    const std::size_t parts =
        keys.size() < kSortSpreadFrom
            ? 1
            : static_cast<std::size_t>(std::clamp(QThread::idealThreadCount(), 1, 8));
    const auto at = [&keys, parts](std::size_t part) {
        return keys.begin() +
               static_cast<std::ptrdiff_t>(keys.size() * std::min(part, parts) / parts);
    };
    const auto together = [](std::size_t count, const auto& work) {
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < count; ++i) threads.emplace_back(work, i);
        work(0);
        for (std::thread& thread : threads) thread.join();
    };
    together(parts, [&](std::size_t part) { std::sort(at(part), at(part + 1), before); });
    for (std::size_t width = 1; width < parts; width *= 2) {
        const std::size_t pairs = (parts + 2 * width - 1) / (2 * width);
        together(pairs, [&](std::size_t pair) {
            const std::size_t first = pair * 2 * width;
            if (first + width < parts) {
                std::inplace_merge(at(first), at(first + width), at(first + 2 * width), before);
            }
        });
    }
}

// The rows' order by a column, those that tie in the order the files were listed. Paths are
// compared by their bytes, as std::string compares them: the rows are sorted by the eight bytes
// past those that every path shares, then each run of rows alike in those by the next eight,
// and so on until their paths end, so that a tree's files, alike in their folder's path, are
// ordered by their names without a comparison ever going back to the whole paths.
std::vector<int> SortedOrder(const std::vector<PreviewRow>& rows, int column, Qt::SortOrder order) {
    const bool byPath = column == RulePreviewModel::File;
    const std::size_t shared = byPath ? SharedStart(rows) : 0;
    std::vector<SortKey> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PreviewRow& row = rows[i];
        std::uint64_t head = 0;
        if (byPath) {
            head = HeadOf(row.path, shared);
        } else if (column == RulePreviewModel::State) {
            head = static_cast<std::uint64_t>(row.mark);
        } else {
            head = Ticks(TimeOf(row, column));
        }
        keys[i] = {head, static_cast<int>(i)};
    }
    const bool ascending = order == Qt::AscendingOrder;
    const auto before = [ascending](const SortKey& x, const SortKey& y) {
        if (x.head != y.head) return ascending ? x.head < y.head : x.head > y.head;
        return x.row < y.row;
    };
    const auto pathOf = [&rows](const SortKey& key) -> const std::string& {
        return rows[static_cast<std::size_t>(key.row)].path;
    };
    struct Run {
        std::size_t begin, end, from;  // the keys, and where in the paths their heads were read
    };
    std::vector<Run> runs{{0, keys.size(), shared}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        const auto first = keys.begin() + static_cast<std::ptrdiff_t>(run.begin);
        const auto last = keys.begin() + static_cast<std::ptrdiff_t>(run.end);
        if (run.from != shared) {
            for (auto key = first; key != last; ++key) key->head = HeadOf(pathOf(*key), run.from);
        }
        if (run.begin == 0 && run.end == keys.size()) {
            SortOverThreads(keys, before);
        } else {
            std::sort(first, last, before);
        }
        if (!byPath) break;
        // Paths alike in a head are alike up to their ends or past it: no path holds a zero.
        const std::size_t next = run.from + sizeof(std::uint64_t);
        for (std::size_t i = run.begin; i < run.end;) {
            std::size_t j = i + 1;
            while (j < run.end && keys[j].head == keys[i].head) ++j;
            if (j - i > 1 && pathOf(keys[i]).size() > next) runs.push_back({i, j, next});
            i = j;
        }
    }
    std::vector<int> sorted(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) sorted[i] = keys[i].row;
    return sorted;
}

QString LeftAloneText(const PreviewRow& row) {
    switch (row.leftAlone) {
        case LeftAlone::LinkToFolder:
            return QString::fromUtf8(rule_texts::kStateLink);
        case LeftAlone::OtherDisk:
            return QString::fromUtf8(rule_texts::kStateOtherDisk);
        case LeftAlone::SeenBefore:
            return QString::fromUtf8(rule_texts::kStateSeenBefore);
        case LeftAlone::SameFileAgain:
            return QString::fromUtf8(rule_texts::kStateSameFile);
        case LeftAlone::No:
        case LeftAlone::Unreadable:
            break;
    }
    if (row.failure == FileFailure::Replaced)
        return QString::fromUtf8(rule_texts::kStateFolderReplaced);
    if (row.failure == FileFailure::NotFound)
        return QString::fromUtf8(rule_texts::kStateFolderGone);
    return QString::fromUtf8(rule_texts::kStateFolderUnreadable).arg(ReasonText(row.failure));
}

const char* SourceText(DateSource source) {
    switch (source) {
        case DateSource::Name:
            return rule_texts::kSourceName;
        case DateSource::Exif:
            return rule_texts::kSourceExif;
        case DateSource::Xmp:
            return rule_texts::kSourceXmp;
        case DateSource::FilmMetadata:
            return rule_texts::kSourceFilmMetadata;
        case DateSource::FilmHeader:
            return rule_texts::kSourceFilmHeader;
        case DateSource::None:
            break;
    }
    return nullptr;
}

QString MarkText(const PreviewRow& row) {
    switch (row.mark) {
        case RowMark::None:
            return QString::fromUtf8(row.Changes() ? rule_texts::kStateChanges
                                                   : rule_texts::kStateUnchanged);
        case RowMark::NoDate:
            return QString::fromUtf8(rule_texts::kStateNoDate);
        case RowMark::NoCaptureDate:
            return QString::fromUtf8(rule_texts::kStateNoCaptureDate);
        case RowMark::NoCounterpart:
            return QString::fromUtf8(rule_texts::kStateNoCounterpart);
        case RowMark::CounterpartUnreadable:
            return QString::fromUtf8(rule_texts::kStateCounterpartUnreadable)
                .arg(ReasonText(row.failure));
        case RowMark::CounterpartFolderUnreadable:
            return QString::fromUtf8(rule_texts::kStateCounterpartFolderUnreadable)
                .arg(ReasonText(row.failure));
        case RowMark::Ambiguous:
            return QString::fromUtf8(rule_texts::kStateAmbiguous);
        case RowMark::OutOfRange:
            return QString::fromUtf8(rule_texts::kStateOutOfRange);
        case RowMark::LeftAlone:
            return LeftAloneText(row);
        case RowMark::Unreadable:
            break;
    }
    return QString::fromUtf8(rule_texts::kStateUnreadable);
}

}  // namespace

QString StateText(const PreviewRow& row) {
    const char* source = SourceText(row.source);
    if (source == nullptr) return MarkText(row);
    return QString::fromUtf8(rule_texts::kStateWithSource)
        .arg(MarkText(row), QString::fromUtf8(source));
}

RulePreviewModel::RulePreviewModel(const Regional& regional, const TimeZone& timeZone,
                                   QObject* parent)
    : QAbstractTableModel(parent), regional_(regional), timeZone_(timeZone) {}

void RulePreviewModel::SetRows(std::vector<PreviewRow> rows, const std::string& folder, int column,
                               Qt::SortOrder order) {
    std::vector<int> sorted =
        AnsweringWait([&rows, column, order] { return SortedOrder(rows, column, order); });
    beginResetModel();
    std::swap(rows_, rows);
    order_ = std::move(sorted);
    folder_ = folder;
    endResetModel();
    DropAnswering(std::move(rows));
}

std::vector<PreviewRow> RulePreviewModel::TakeRows() {
    beginResetModel();
    std::vector<PreviewRow> rows = std::move(rows_);
    rows_.clear();
    order_.clear();
    endResetModel();
    return rows;
}

const PreviewRow& RulePreviewModel::RowAt(int index) const {
    return rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(index)])];
}

int RulePreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RulePreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString LocalTimeText(const Regional& regional, const TimeZone& timeZone, FILETIME utc) {
    const std::optional<DateTime> local = LocalDateTimeOf(utc, timeZone);
    if (!local) return {};
    const DateTime value = *local;
    return QString::fromStdString(regional.BoxDate(value) + " " + regional.BoxTime(value));
}

QString RulePreviewModel::Text(const PreviewRow& row, int column) const {
    if (column == File) {
        std::string_view path = row.path;
        if (!folder_.empty() && path.starts_with(folder_)) {
            path.remove_prefix(folder_.size());
            while (path.starts_with('/') || path.starts_with('\\')) path.remove_prefix(1);
        }
        return ShownName(path);
    }
    if (column == State) return StateText(row);
    if (row.mark == RowMark::Unreadable || row.mark == RowMark::LeftAlone) return {};
    // A new value is shown only where the rule gives one.
    if (IsNewColumn(column) && row.mark != RowMark::None) return {};
    return LocalTimeText(regional_, timeZone_, TimeOf(row, column));
}

QVariant RulePreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PreviewRow& row = RowAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return Text(row, index.column());
    }
    // A state longer than its column (why a folder was not gone into) is read whole here.
    if (role == Qt::ToolTipRole && index.column() == State) return StateText(row);
    if (role == Qt::BackgroundRole && row.mark != RowMark::None) {
        return QBrush(QColor(255, 243, 205));
    }
    return {};
}

QVariant RulePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static constexpr const char* kHeaders[] = {
        rule_texts::kColumnFile,        rule_texts::kColumnState,    rule_texts::kColumnCreationNow,
        rule_texts::kColumnCreationNew, rule_texts::kColumnWriteNow, rule_texts::kColumnWriteNew,
        rule_texts::kColumnAccessNow,   rule_texts::kColumnAccessNew};
    if (section < 0 || section >= ColumnCount) return {};
    return QString::fromUtf8(kHeaders[section]);
}

void RulePreviewModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged();
    std::vector<int> sorted =
        AnsweringWait([&rows = rows_, column, order] { return SortedOrder(rows, column, order); });
    order_ = std::move(sorted);
    emit layoutChanged();
}

}  // namespace tavorel
