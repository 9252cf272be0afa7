// Label names count up from the last reset and never repeat within one compilation.
#include "compiler/Labels.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelsTest, CountFromReset) {
    basic::LabelCounter = 0;
    EXPECT_EQ(basic::NewLabel(), "label1");
    EXPECT_EQ(basic::NewLabel(), "label2");
    EXPECT_EQ(basic::NewLabel(), "label3");
    EXPECT_EQ(basic::LabelCounter, 3u);
    basic::LabelCounter = 0;
    EXPECT_EQ(basic::NewLabel(), "label1");
}

TEST(LabelsTest, LargeCountsStayWholeDecimals) {
    basic::LabelCounter = 9999999999;
    EXPECT_EQ(basic::NewLabel(), "label10000000000");
}

}  // namespace
