/*
 * Checks the random draws on three kinds of source. Seeded generators pin exact sequences and
 * sample the bounds; WordRandom hands fixed raw words to the shared derivations so that edge
 * values come out; ScriptedRandom returns queued answers before falling back to a seeded stream.
 * Draws of different kinds take words from one stream, so the order of calls in a test decides the
 * values it expects.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <regex>
#include <set>
#include <string>

#include "engine/random/ScriptedRandom.h"
#include "engine/random/SeededRandom.h"

namespace Engine {
namespace {

// Feeds chosen raw words to the shared derivations, to reach the edges a real engine rarely hits.
class WordRandom : public Random {
public:
    explicit WordRandom(std::deque<std::uint32_t> words) : _words(std::move(words)) {}
    // Zero at the end of a test proves that the supplied words were used up, hence that a redraw
    // took place.
    std::size_t Left() const { return _words.size(); }

protected:
    std::uint32_t NextBits() override {
        // Needs a word left: front() on an empty deque is undefined, so a test must supply as many
        // words as its draws and redraws use.
        const std::uint32_t word = _words.front();
        _words.pop_front();
        return word;
    }

private:
    std::deque<std::uint32_t> _words;
};

TEST(SeededRandom, FixedSeedGivesPinnedDraws) {
    SeededRandom random(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(random.Range(0, 100));
    }
    // Recorded results. A change in how one kind of draw uses words shifts the stream and breaks
    // the expectations after it too, so the calls must keep their order.
    EXPECT_EQ(ints, (std::vector<int>{90, 81, 85, 53, 84, 37, 10, 58}));
    EXPECT_EQ(random.Value(), 0.567725062f);
    EXPECT_EQ(random.Value(), 0.532077968f);
    EXPECT_EQ(random.Value(), 0.595544755f);
    EXPECT_EQ(random.Value(), 0.956310034f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), 4.64514542f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), -0.380736828f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), 1.53177166f);
    EXPECT_EQ(random.InsideUnitCircle(), Vector2(0.847476363f, 0.497813344f));
    EXPECT_EQ(random.Guid(), "5fb94c5ba7504af7a7ac5576bf6a3cd0");
    EXPECT_EQ(random.GuidWithDashes(), "e470a372-f618-42c9-86db-b10b0225bc4d");

    SeededRandom wide(7);
    // The width of this range is 2^32 - 1, too large for int, so the subtraction would overflow in
    // signed arithmetic.
    EXPECT_EQ(wide.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1819742033);
    EXPECT_EQ(wide.Range(-3, -1), -3);
}

TEST(SeededRandom, SameSeedSameSequenceAndSetSeedRestarts) {
    SeededRandom a(99);
    SeededRandom b(99);
    SeededRandom other(100);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const float value = a.Value();
        first.push_back(value);
        EXPECT_EQ(value, b.Value());
        // One differing draw is enough, as two seeds may agree now and then by chance.
        differs = differs || value != other.Value();
    }
    EXPECT_TRUE(differs);
    // Fifty draws are already spent, so matching "first" again shows that SetSeed restarts the
    // sequence even for an unchanged seed.
    a.SetSeed(99);
    EXPECT_EQ(a.Seed(), 99u);
    for (float expected : first) {
        EXPECT_EQ(a.Value(), expected);
    }
}

TEST(Random, IntRangeStaysInBoundsAndEmptyRangeGivesMin) {
    struct Case {
        int min;
        int max;
    };
    SeededRandom random(3);
    // An empty or reversed range gives min, also where min is the largest int and min + 1 would
    // overflow.
    for (Case c : {Case{5, 5}, Case{5, 3}, Case{-1, -8}, Case{std::numeric_limits<int>::max(), 0}}) {
        EXPECT_EQ(random.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
    }
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        seen.insert(value);
        const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
    }
    // The upper bound is exclusive, so -1 and 2 leave three possible values, and the 1000 draws
    // must meet them all.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST(Random, IntRangeRedrawsTheBiasedTail) {
    // 2^32 is not a multiple of 3, so the top word would favour 0; it must be drawn again.
    WordRandom random({0xFFFFFFFFu, 4u});
    // 2^32 leaves 1 on division by 3, so just the top word is rejected. The next word, 4, gives 4
    // mod 3 = 1, hence 10 + 1 = 11.
    EXPECT_EQ(random.Range(10, 13), 11);
    EXPECT_EQ(random.Left(), 0u);
}

TEST(Random, FloatDrawsReachBothEnds) {
    // One word per draw, in order. Word 0 gives the first bound and the largest word the second,
    // both inclusive; 0x80000000 lands in the middle.
    WordRandom random({0u, 0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0x80000000u});
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Value(), 1.0f);
    EXPECT_EQ(random.Range(0.1f, 0.3f), 0.1f);
    // Compared exactly: rounding in the interpolation must not miss or pass the bound.
    EXPECT_EQ(random.Range(0.1f, 0.3f), 0.3f);
    // Reversed bounds still give a value between them.
    EXPECT_EQ(random.Range(2.0f, -2.0f), -2.0f);
    EXPECT_EQ(random.Range(2.0f, -2.0f), 2.0f);
    EXPECT_NEAR(random.Range(-1.0f, 1.0f), 0.0f, 1e-6f);

    SeededRandom seeded(5);
    for (int i = 0; i < 2000; ++i) {
        const float value = seeded.Range(-3.0f, 7.5f);
        ASSERT_GE(value, -3.0f);
        ASSERT_LE(value, 7.5f);
    }
}

TEST(Random, InsideUnitCircleRejectsTheCorners) {
    // The first pair maps to (1, 1), outside the disc; the second to (-1, 0), on its edge.
    WordRandom corner({0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0x80000000u});
    // A pair is redrawn when its squared length exceeds 1: (1, 1) has 2 and is dropped, (-1, 0)
    // has 1 and is kept. That takes two words per try, four in total.
    const Vector2 point = corner.InsideUnitCircle();
    EXPECT_EQ(point.x, -1.0f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
    EXPECT_EQ(corner.Left(), 0u);

    SeededRandom seeded(11);
    bool leftHalf = false;
    bool rightHalf = false;
    for (int i = 0; i < 500; ++i) {
        const Vector2 p = seeded.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        leftHalf = leftHalf || p.x < 0;
        rightHalf = rightHalf || p.x > 0;
    }
    EXPECT_TRUE(leftHalf && rightHalf);
}

TEST(Random, GuidShapes) {
    // Thirty-two hex digits, with the version digit 4 in place 13 and the variant digit, 8 to b,
    // in place 17.
    const std::regex plain("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    const std::regex dashed("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    SeededRandom random(2024);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string a = random.Guid();
        const std::string b = random.GuidWithDashes();
        ASSERT_TRUE(std::regex_match(a, plain)) << a;
        ASSERT_TRUE(std::regex_match(b, dashed)) << b;
        seen.insert(a);
        seen.insert(b);
    }
    EXPECT_EQ(seen.size(), 400u);

    // Every bit outside the version and variant comes from the words.
    WordRandom ones({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu});
    // Four words make up the 128 bits. The version digit is forced to 4 and the top two variant
    // bits to 10, so f becomes b here and 0 becomes 8 below.
    EXPECT_EQ(ones.GuidWithDashes(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    WordRandom zeros({0u, 0u, 0u, 0u});
    EXPECT_EQ(zeros.Guid(), "00000000000040008000000000000000");
}

TEST(ScriptedRandom, QueuedValuesFirstClampedThenTheSeededFallback) {
    ScriptedRandom scripted(42);
    // Drawing through the base type shows that the scripted answers also reach code that just
    // knows a Random.
    Random& random = scripted;
    scripted.PushInt(2);
    scripted.PushInt(50);
    scripted.PushInt(-9);
    scripted.PushFloat(0.25f);
    scripted.PushFloat(7.0f);
    scripted.PushFloat(-1.0f);
    scripted.PushPoint({3.0f, 4.0f});
    scripted.PushGuid("guid-a");
    scripted.PushGuid("guid-b");
    EXPECT_EQ(scripted.Pending(), 9u);

    EXPECT_EQ(random.Range(0, 5), 2);
    // 50 clamps to 4, the largest value of a range that excludes 5.
    EXPECT_EQ(random.Range(0, 5), 4);
    // The empty range yields 3 and still uses up the queued -9; otherwise Pending would not reach
    // 0 below.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Value(), 0.25f);
    EXPECT_EQ(random.Range(1.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.Value(), 0.0f);
    // (3, 4) has length 5 and is scaled back onto the unit circle: 3/5 and 4/5.
    EXPECT_EQ(random.InsideUnitCircle(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(random.Guid(), "guid-a");
    // Both kinds of Guid call take from one queue, and the queued text comes back unchanged.
    EXPECT_EQ(random.GuidWithDashes(), "guid-b");
    EXPECT_EQ(scripted.Pending(), 0u);

    // A new generator with the same seed matches from its first draw, so the queued answers took
    // nothing from the fallback stream.
    SeededRandom expected(42);
    EXPECT_EQ(random.Range(0, 1000), expected.Range(0, 1000));
    EXPECT_EQ(random.Value(), expected.Value());
    EXPECT_EQ(random.Range(-2.0f, 2.0f), expected.Range(-2.0f, 2.0f));
    EXPECT_EQ(random.InsideUnitCircle(), expected.InsideUnitCircle());
    EXPECT_EQ(random.GuidWithDashes(), expected.GuidWithDashes());
}

}  // namespace
}  // namespace Engine
