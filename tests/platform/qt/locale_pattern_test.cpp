/*
 * Checks how Qt date and time patterns are taken apart: the text between the first two fields, the
 * text after the last one, and the order of the fields.
 */
#include "locale_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace tavorel {
namespace {

TEST(SeparatorBetweenFields, TakesTheTextBetweenTheFirstTwoFields) {
    EXPECT_EQ(SeparatorBetweenFields(u"dd/MM/yyyy", u"dMy"), u"/");
    EXPECT_EQ(SeparatorBetweenFields(u"yyyy. MM. dd.", u"dMy"), u". ");
    // Quotes mark literal text and are not part of it, so the answer is the bare dash.
    EXPECT_EQ(SeparatorBetweenFields(u"dd'-'MM'-'yyyy", u"dMy"), u"-");
    EXPECT_EQ(SeparatorBetweenFields(u"h:mm:ss AP", u"hHm"), u":");
    EXPECT_EQ(SeparatorBetweenFields(u"HH.mm.ss", u"hHm"), u".");
    EXPECT_EQ(SeparatorBetweenFields(u"HHmm", u"hHm"), u"");
    EXPECT_EQ(SeparatorBetweenFields(u"H時mm分ss秒", u"hHm"), u"時");
}

TEST(TextAfterLastField, TakesTheClosingLiteral) {
    EXPECT_EQ(TextAfterLastField(u"d.MM.yy 'г'."), u" г.");
    EXPECT_EQ(TextAfterLastField(u"yyyy. MM. dd."), u".");
    EXPECT_EQ(TextAfterLastField(u"dd/MM/yyyy"), u"");
}

TEST(FieldOrder, ListsEachFieldOnceInOrder) {
    EXPECT_EQ(FieldOrder(u"dd/MM/yyyy"), u"dMy");
    EXPECT_EQ(FieldOrder(u"yyyy-MM-dd"), u"yMd");
    EXPECT_EQ(FieldOrder(u"dddd d MMMM yyyy"), u"dMy");
    EXPECT_EQ(FieldOrder(u"h:mm:ss AP"), u"hmsa");
    // Letters inside quotes are text, so 'dd' gives no day field here.
    EXPECT_EQ(FieldOrder(u"'dd' yyyy"), u"y");
}

}  // namespace
}  // namespace tavorel
