// Decimal numbers on the command line and in replay files: exactly the plain decimal forms,
// the same in every build.
#include "app/Decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

TEST(Decimal, AcceptsPlainDecimalNumbers) {
    const struct {
        std::string_view text;
        double value;
    } cases[] = {
        {"12", 12.0}, {"-0.5", -0.5},  {"1e3", 1000.0}, {"1E-2", 0.01},   {"2.", 2.0},
        {".5", 0.5},  {"-.25", -0.25}, {"0", 0.0},      {"17.25", 17.25},
    };
    for (const auto& c : cases) {
        std::optional<double> v = app::parseDecimal(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

TEST(Decimal, RefusesEverythingElse) {
    // Several of these are numbers to the C library's reader but not decimals to us.
    const std::string_view cases[] = {
        "",  " 5", "5 ",  "+1",    "0x10",   "inf",    "-inf", "infinity", "nan", "1e", "-",
        ".", "5s", "1,5", "1e400", "-1e400", "1e-400", "1..2", "--1",      "1e+", "e5", "\t3",
    };
    for (std::string_view text : cases)
        EXPECT_FALSE(app::parseDecimal(text).has_value()) << "'" << text << "'";
}

} // namespace
