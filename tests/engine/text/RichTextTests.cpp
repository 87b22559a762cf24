/*
 * Checks how a tagged string is cut into a list of runs, each with its own text or sprite, colour
 * and weight. Two helpers build the expected runs, so a case compares the whole list and also
 * catches extra or wrongly split runs. Tag stripping is checked beside parsing on the same kind of
 * input, and colour values are also tested alone. A tag that cannot be understood stays in the
 * text as written.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr Color kRed(1, 0, 0);

TextRun Text(std::string text, std::optional<Color> color = std::nullopt, bool bold = false) {
    TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.bold = bold;
    return run;
}

// A sprite's name travels in the text field. Sprites given by number leave it empty, and sprites
// given by name carry index -1.
TextRun Sprite(int index, std::string name = {}, std::optional<Color> color = std::nullopt) {
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.spriteIndex = index;
    run.text = std::move(name);
    run.color = color;
    return run;
}

TEST(RichText, MixedTextAndSprites) {
    EXPECT_TRUE(RichText::Parse("").empty());
    EXPECT_EQ(RichText::Parse("Farm"), (std::vector<TextRun>{Text("Farm")}));
    EXPECT_EQ(RichText::Parse("Earn <sprite=3> now<sprite=0>"),
              (std::vector<TextRun>{Text("Earn "), Sprite(3), Text(" now"), Sprite(0)}));
    EXPECT_EQ(RichText::Parse("<sprite=\"coin\">x2"), (std::vector<TextRun>{Sprite(-1, "coin"), Text("x2")}));
    // A sprite takes the colour in force around it, just as text does.
    EXPECT_EQ(RichText::Parse("<color=red><sprite=12></color>"),
              (std::vector<TextRun>{Sprite(12, {}, kRed)}));
    // Only the tag goes, so the spaces on both sides of the sprite remain and make a double space.
    EXPECT_EQ(RichText::StripTags("Earn <sprite=3> <color=red>now</color>"), "Earn  now");
}

TEST(RichText, NestedColoursPopToThePreviousOne) {
    // The last hex pair is the alpha: 0x80 is 128, out of 255.
    const Color halfGreen(0, 1, 0, 128 / 255.0f);
    EXPECT_EQ(RichText::Parse("<color=red>a<color=#00FF0080>b</color>c</color>d"),
              (std::vector<TextRun>{Text("a", kRed), Text("b", halfGreen), Text("c", kRed), Text("d")}));
    // Unclosed colours run to the end; a close with nothing open stays as text.
    EXPECT_EQ(RichText::Parse("<color=red>a</color></color>b<color=\"blue\">c"),
              (std::vector<TextRun>{Text("a", kRed), Text("</color>b"), Text("c", Color(0, 0, 1))}));
    // Style changes that show nothing leave one run.
    EXPECT_EQ(RichText::Parse("a<color=red></color>b"), (std::vector<TextRun>{Text("ab")}));
    // Weight and colour are tracked apart: the space between the tags has neither, and "loud" has
    // both.
    EXPECT_EQ(RichText::Parse("<b>big</b> <color=red><b>loud</b></color>"),
              (std::vector<TextRun>{Text("big", std::nullopt, true), Text(" "), Text("loud", kRed, true)}));
}

// Names match in any letter case, as "RED" shows, and both spellings of grey work. Hex values need
// the leading # and exactly six or eight digits, so three or seven are refused; with six, alpha is
// full.
TEST(RichText, ColourValues) {
    struct Case {
        const char* value;
        std::optional<Color> color;
    };
    const Case cases[] = {
        {"white", Color(1, 1, 1)},
        {"black", Color(0, 0, 0)},
        {"RED", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},
        {"yellow", Color(1, 1, 0)},
        {"orange", Color(1, 128 / 255.0f, 0)},
        {"purple", Color(160 / 255.0f, 32 / 255.0f, 240 / 255.0f)},
        {"grey", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
        {"gray", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
        {"#FF8000", Color(1, 128 / 255.0f, 0)},
        {"#ff800040", Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
        {"#00000000", Color(0, 0, 0, 0)},
        {"#FFF", std::nullopt},
        {"#FF80000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"pink", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::ParseColor(c.value), c.color) << c.value;
    }
}

TEST(RichText, MalformedTagsStayAsText) {
    // Each of these must come back as one run, so pieces left over from a failed tag have to be
    // joined with the text around them. Among the refused values are a negative index, one too
    // large for a 32-bit int, an empty name and spaces around the equals sign.
    const char* literal[] = {
        "<color=pink>x",
        "<color=#12345>x",
        "<color=>x",
        "<color>x",
        "<sprite=>",
        "<sprite=-1>",
        "<sprite=abc>",
        "<sprite=\"\">",
        "<sprite=99999999999>",
        "<sprite = 1>",
        "a < b > c",
        "<unknown>",
        "</color>",
        "</b>",
        "<",
        ">",
        "<color=red",
        "x<",
        "<<>>",
        "<SPRITE=2x>",
    };
    for (const char* text : literal) {
        EXPECT_EQ(RichText::Parse(text), (std::vector<TextRun>{Text(text)})) << text;
        EXPECT_EQ(RichText::StripTags(text), text);
    }
    // A '<' inside another tag's span is a plain character and the real tag after it still counts.
    EXPECT_EQ(RichText::Parse("1 <<color=red>2"), (std::vector<TextRun>{Text("1 <"), Text("2", kRed)}));
    // An unknown tag inside a colour neither ends the colour nor splits the run.
    EXPECT_EQ(RichText::Parse("<color=red>a<oops>b"), (std::vector<TextRun>{Text("a<oops>b", kRed)}));
}

TEST(RichText, Utf8PassesThroughUnchanged) {
    // In UTF-8 the bytes of a multi-byte character are all above the ASCII range, so none can be
    // mistaken for a bracket or a quote.
    const std::string text = "Çiftlik <color=yellow>💰 ×2</color> ünü <sprite=\"ağaç\">";
    EXPECT_EQ(RichText::Parse(text), (std::vector<TextRun>{Text("Çiftlik "), Text("💰 ×2", Color(1, 1, 0)),
                                                           Text(" ünü "), Sprite(-1, "ağaç")}));
    EXPECT_EQ(RichText::StripTags(text), "Çiftlik 💰 ×2 ünü ");
}

}  // namespace
}  // namespace Engine
