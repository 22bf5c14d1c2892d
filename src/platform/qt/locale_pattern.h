#pragma once

// QLocale's date and time patterns ("dd/MM/yyyy", "h:mm:ss AP t") taken apart and adjusted, so
// that the texts Tavorel shows fit its boxes and can be read back.

#include <QString>
#include <QStringView>

namespace tavorel {

// The long time of a locale keeps a time-zone name ("t" .. "tttt"); a file's local time has no
// zone to show. Drops it with the blanks and brackets around it, and adds seconds where missing.
[[nodiscard]] QString LongTimePatternForFiles(QStringView pattern);

// Two-digit years lose the century: a date shown as "25.12.50" could not be written back as
// 1950. Widens "yy" to "yyyy" and leaves everything else as it stands.
[[nodiscard]] QString ShortDatePatternWithFullYear(QStringView pattern);

// The literal text between the first two fields of a pattern whose letters are among `fields`,
// with its quotes removed: "/" for "dd/MM/yyyy" and fields "dMy".
[[nodiscard]] QString SeparatorBetweenFields(QStringView pattern, QStringView fields);

// The field letters of a pattern in order of first appearance, one each ('d', 'M', 'y', 'h',
// 'H', 'm', 's', 'a' for any AM/PM marker, 't', ...): "dMy" for "dd/MM/yyyy".
[[nodiscard]] QString FieldOrder(QStringView pattern);

}  // namespace tavorel
