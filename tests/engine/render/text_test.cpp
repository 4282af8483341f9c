/*
 * Checks text wrapping, character counting and measuring. Wrapped lines come back as ranges into
 * the source string, so the tests rebuild or add up those ranges to prove that nothing is lost.
 */
#include <gtest/gtest.h>

#include "engine/render/text.h"

namespace engine {
namespace {

TEST(TextTest, WrappingKeepsEveryLineWithinTheWidthAndLosesNoWord) {
    ASSERT_TRUE(text::available());
    const std::string s = "The rain fell on the camp all night\nand nobody slept";
    const auto lines = text::wrap(s, 18, false, 120);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 120);
        // The space or newline at a break belongs to neither line, so one space after each line
        // rebuilds the text, with the newline turned into a space and one extra at the end.
        joined += s.substr(line.begin, line.length) + " ";
    }
    EXPECT_EQ(joined, "The rain fell on the camp all night and nobody slept ");
    EXPECT_EQ(text::wrap(s, 18, false, 0).size(), 2u);  // only the newline breaks without a width
}

TEST(TextTest, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
    const auto lines = text::wrap("Pneumonoultramicroscopic", 18, true, 60);
    ASSERT_GT(lines.size(), 1u);
    size_t total = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 60);
        EXPECT_GT(line.length, 0u);
        total += line.length;
    }
    EXPECT_EQ(total, std::string("Pneumonoultramicroscopic").size());
}

TEST(TextTest, CharactersCountCodePointsNotBytes) {
    // The ñ takes two bytes in UTF-8: five characters here are six bytes.
    EXPECT_EQ(text::char_count("Señor"), 5u);
    EXPECT_EQ(text::first_chars("Señor", 3), "Señ");
    EXPECT_GT(text::measure("Bold", 20, true).x, text::measure("Bold", 20, false).x);
    EXPECT_GT(text::measure("A", 40).y, text::measure("A", 20).y);
}

}  // namespace
}  // namespace engine
