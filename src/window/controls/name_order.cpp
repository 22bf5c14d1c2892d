#include "controls/name_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "controls/shown_name.h"

namespace tavorel {

namespace {

// The C locale orders names by code point, capitals and accents apart, which no desktop does;
// Tavorel takes French conventions there, as for its dates.
QLocale CollationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::French, QLocale::France) : locale;
}

QCollator NameCollator() {
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

// A folder past this many names is sorted in stretches, each with its own collation keys made
// and dropped in turn, then merged: all the keys of a million names at once would weigh more
// than the names themselves.
constexpr std::size_t kStretchedFrom = 65'536;
constexpr std::size_t kStretches = 8;

// The order of items [from, to) by the collation of shown(item), ties broken by `before`.
template <typename Items, typename Shown, typename Before>
std::vector<std::size_t> KeyedOrder(const Items& items, std::size_t from, std::size_t to,
                                    Shown shown, Before before) {
    const QCollator collator = NameCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
        keys.push_back(collator.sortKey(shown(items[static_cast<qsizetype>(i)])));
    }
    std::vector<std::size_t> order(to - from);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byKey = keys[a].compare(keys[b]);
        if (byKey != 0) return byKey < 0;
        return before(items[static_cast<qsizetype>(from + a)],
                      items[static_cast<qsizetype>(from + b)]);
    });
    for (std::size_t& index : order) index += from;
    return order;
}

// Two sorted runs made one, each name shown once as it comes to the head of its run.
template <typename Items, typename Shown, typename Before>
std::vector<std::size_t> Merged(const Items& items, const std::vector<std::size_t>& left,
                                const std::vector<std::size_t>& right, Shown shown, Before before) {
    const QCollator collator = NameCollator();
    std::vector<std::size_t> out;
    out.reserve(left.size() + right.size());
    std::size_t l = 0, r = 0;
    const auto at = [&items](std::size_t index) -> const auto& {
        return items[static_cast<qsizetype>(index)];
    };
    QString leftName = l < left.size() ? shown(at(left[l])) : QString();
    QString rightName = r < right.size() ? shown(at(right[r])) : QString();
    while (l < left.size() && r < right.size()) {
        const int byName = collator.compare(leftName, rightName);
        const bool takeLeft = byName < 0 || (byName == 0 && !before(at(right[r]), at(left[l])));
        if (takeLeft) {
            out.push_back(left[l++]);
            if (l < left.size()) leftName = shown(at(left[l]));
        } else {
            out.push_back(right[r++]);
            if (r < right.size()) rightName = shown(at(right[r]));
        }
    }
    out.insert(out.end(), left.begin() + static_cast<std::ptrdiff_t>(l), left.end());
    out.insert(out.end(), right.begin() + static_cast<std::ptrdiff_t>(r), right.end());
    return out;
}

// The order of `items` by the collation of shown(item), ties broken by `before`. All on the
// caller's thread: keys made on other threads would each leave their memory in that thread's
// own heap, and the listing's peak would be the sum of them.
template <typename Items, typename Shown, typename Before>
std::vector<std::size_t> CollatedOrder(const Items& items, Shown shown, Before before) {
    const auto count = static_cast<std::size_t>(items.size());
    if (count < kStretchedFrom) return KeyedOrder(items, 0, count, shown, before);
    std::vector<std::vector<std::size_t>> runs;
    const std::size_t each = (count + kStretches - 1) / kStretches;
    for (std::size_t from = 0; from < count; from += each) {
        runs.push_back(KeyedOrder(items, from, std::min(count, from + each), shown, before));
    }
    // Merged two by two.
    while (runs.size() > 1) {
        std::vector<std::vector<std::size_t>> next;
        for (std::size_t pair = 0; pair + 1 < runs.size(); pair += 2) {
            next.push_back(Merged(items, runs[pair], runs[pair + 1], shown, before));
            runs[pair] = {};
            runs[pair + 1] = {};
        }
        if (runs.size() % 2 == 1) next.push_back(std::move(runs.back()));
        runs = std::move(next);
    }
    return std::move(runs.front());
}

template <typename Items>
void Permute(Items& items, const std::vector<std::size_t>& order) {
    Items sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order) sorted.push_back(std::move(items[static_cast<qsizetype>(i)]));
    items = std::move(sorted);
}

}  // namespace

void SortNames(QStringList& names) {
    const auto order = CollatedOrder(
        names, [](const QString& name) { return name; },
        [](const QString& a, const QString& b) { return a < b; });
    Permute(names, order);
}

void SortFiles(std::vector<ListedFile>& files) {
    const auto order = CollatedOrder(
        files, [](const ListedFile& file) { return ShownName(file.name); },
        [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
    Permute(files, order);
}

}  // namespace tavorel
