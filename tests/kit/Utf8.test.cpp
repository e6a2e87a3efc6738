// Text decoding shared by measuring and drawing: good text of every length, and damaged text
// that must still give one replacement per broken byte rather than stopping or swallowing.

#include "sleigh/kit/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string text;
    std::vector<std::uint32_t> codepoints;
};

TEST(Utf8, DecodesTextAndReplacesEachBrokenSequence) {
    const Case cases[] = {
        {"ascii", "Hi 5", {'H', 'i', ' ', '5'}},
        {"two bytes", "\xc3\xa9", {0xe9}},
        {"three bytes", "\xe2\x98\x83", {0x2603}},
        {"four bytes", "\xf0\x9f\x8e\x84", {0x1f384}},
        {"cut at the end", "a\xe2\x98", {'a', 0xfffd, 0xfffd}},
        {"bad continuation", "\xc3(", {0xfffd, '('}},
        {"lone continuation", "\x80z", {0xfffd, 'z'}},
        {"invalid lead", "\xffok", {0xfffd, 'o', 'k'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sleigh::kit::decodeUtf8(c.text), c.codepoints) << c.name;
    }
}

} // namespace
