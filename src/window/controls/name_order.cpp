#include "controls/name_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace tavorel {

namespace {

// The C locale orders names by code point, capitals and accents apart, which no desktop does;
// Tavorel takes French conventions there, as for its dates.
QLocale CollationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::French, QLocale::France) : locale;
}

}  // namespace

void SortNames(QStringList& names) {
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);

    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) keys.push_back(collator.sortKey(name));

    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byKey =
            keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
        if (byKey != 0) return byKey < 0;
        return names[a] < names[b];
    });

    QStringList sorted;
    sorted.reserve(names.size());
    for (qsizetype i : order) sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

}  // namespace tavorel
