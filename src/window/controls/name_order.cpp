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
#ifdef _WIN32
// Windows' keys of names the same but for case were seen (under Wine) to merge in another
// order than one sort of the whole gives: there a folder is sorted in one go, whatever its size.
constexpr std::size_t kStretchedFrom = static_cast<std::size_t>(-1);
#else
constexpr std::size_t kStretchedFrom = 65'536;
#endif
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
        const std::size_t first = from + a;
        const std::size_t second = from + b;
        return before(items[static_cast<qsizetype>(first)], items[static_cast<qsizetype>(second)]);
    });
    for (std::size_t& index : order) index += from;
    return order;
}

// The sorted runs made one, by the same keys as each run was sorted by (a system's comparison
// of two names need not agree with its keys): each name's key is made again as it comes to the
// head of its run, so that only one key a run is kept.
template <typename Items, typename Shown, typename Before>
std::vector<std::size_t> Merged(const Items& items,
                                const std::vector<std::vector<std::size_t>>& runs, Shown shown,
                                Before before) {
    const QCollator collator = NameCollator();
    struct Head {
        QCollatorSortKey key;
        std::size_t run;
        std::size_t at;
    };
    const auto item = [&items](std::size_t index) -> const auto& {
        return items[static_cast<qsizetype>(index)];
    };
    // The heap's top is the head that comes first.
    const auto after = [&](const Head& a, const Head& b) {
        const int byKey = a.key.compare(b.key);
        if (byKey != 0) return byKey > 0;
        return before(item(runs[b.run][b.at]), item(runs[a.run][a.at]));
    };
    std::vector<Head> heads;
    std::size_t total = 0;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        total += runs[run].size();
        if (!runs[run].empty())
            heads.push_back({collator.sortKey(shown(item(runs[run][0]))), run, 0});
    }
    std::make_heap(heads.begin(), heads.end(), after);
    std::vector<std::size_t> out;
    out.reserve(total);
    while (!heads.empty()) {
        std::pop_heap(heads.begin(), heads.end(), after);
        Head& head = heads.back();
        out.push_back(runs[head.run][head.at]);
        if (++head.at < runs[head.run].size()) {
            head.key = collator.sortKey(shown(item(runs[head.run][head.at])));
            std::push_heap(heads.begin(), heads.end(), after);
        } else {
            heads.pop_back();
        }
    }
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
    return Merged(items, runs, shown, before);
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
