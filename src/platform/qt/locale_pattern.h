#pragma once

// QLocale's date and time patterns ("dd/MM/yyyy", "h:mm:ss AP t") taken apart, for the order and
// separators that the boxes keep and the reader expects.

#include <QString>
#include <QStringView>

namespace tavorel {

// The literal text between the first two fields of a pattern whose letters are among `fields`,
// with its quotes removed: "/" for "dd/MM/yyyy" and fields "dMy".
[[nodiscard]] QString SeparatorBetweenFields(QStringView pattern, QStringView fields);

// The literal text after the last field, quotes removed: " г." for "d.MM.yy 'г'.".
[[nodiscard]] QString TextAfterLastField(QStringView pattern);

// The field letters of a pattern in order of first appearance, one each ('d', 'M', 'y', 'h',
// 'H', 'm', 's', 'a' for any AM/PM marker, 't', ...): "dMy" for "dd/MM/yyyy".
[[nodiscard]] QString FieldOrder(QStringView pattern);

}  // namespace tavorel
