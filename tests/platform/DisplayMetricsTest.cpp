// The configured DPI from the X resource text.
#include "runtime/platform/DisplayMetrics.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

TEST(DisplayMetricsTest, FindsXftDpiAmongTheResources) {
    const struct {
        std::string resources;
        int dpi;
    } cases[] = {
        {"Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
        {"Xft.dpi: 144.5", 144},
        {"Xft.dpi:\n", 0},
        {"Xcursor.size:\t24\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"", 0},
    };
    // Each failing case prints its resource text. 144.5 shows that the fraction is cut off, and an
    // empty, non-numeric or negative value, or a missing Xft.dpi, gives 0.
    for (const auto& c : cases) EXPECT_EQ(ParseXftDpi(c.resources), c.dpi) << c.resources;
}

}  // namespace
}  // namespace pimlib
