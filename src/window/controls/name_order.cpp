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

// The order of `items` by the collation of shown(item), ties broken by `before`.
template <typename Items, typename Shown, typename Before>
std::vector<std::size_t> CollatedOrder(const Items& items, Shown shown, Before before) {
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);

    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(items.size()));
    for (const auto& item : items) keys.push_back(collator.sortKey(shown(item)));

    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byKey = keys[a].compare(keys[b]);
        if (byKey != 0) return byKey < 0;
        return before(items[static_cast<qsizetype>(a)], items[static_cast<qsizetype>(b)]);
    });
    return order;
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
