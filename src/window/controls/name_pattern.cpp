/*
 * Tests a name against each mask of a pattern in turn until one matches; a pattern of blank masks
 * matches nothing.
 */
#include "window/controls/name_pattern.h"

#include <QList>
#include <QStringView>

namespace tavorel {
namespace {

bool SameChar(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

// Greedy wildcard match with one back-track point, linear in practice.
bool MatchesMask(QStringView mask, QStringView name) {
    qsizetype m = 0, n = 0, starAt = -1, resumeAt = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starAt = m++;
            resumeAt = n;
        } else if (m < mask.size() && (mask[m] == u'?' || SameChar(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (starAt >= 0) {
            // The last star takes one more character and the rest is retried: "*ab" on "aab" fails
            // at the second 'a', then matches from n = 1.
            m = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    return m == mask.size();
}

}  // namespace

bool NameMatchesPattern(const QString& pattern, const QString& name) {
    for (QStringView mask : QStringView(pattern).split(u';')) {
        mask = mask.trimmed();
        if (mask.isEmpty()) continue;
        // As an ordinary mask "*.*" would demand a dot, hence its own test.
        if (mask == u"*.*" || MatchesMask(mask, name)) return true;
    }
    return false;
}

}  // namespace tavorel
