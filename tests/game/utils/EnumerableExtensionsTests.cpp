/*
 * RandomElement must return the element at a drawn index, for indexed containers and for sequences
 * that can only be walked. Scripted draws fix the index in advance, so each expected element can
 * be worked out by hand, and the pending count shows how many draws were used. A seeded generator
 * then checks that every element can be reached.
 */
#include "game/utils/EnumerableExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random/ScriptedRandom.h"
#include "engine/random/SeededRandom.h"

namespace Utils::Extensions {
namespace {

TEST(EnumerableExtensions, RandomElementTakesTheDrawnIndexWithOneDraw) {
    Engine::ScriptedRandom random;
    random.PushInt(2);
    random.PushInt(1);
    random.PushInt(0);
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::vector<std::string>{"a", "b", "c"}, random), "c");
    // Three draws were queued and one call has used one.
    EXPECT_EQ(random.Pending(), 2u);
    // Sequences without indexing are walked in their own order.
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::set<int>{5, 1, 3}, random), 3);
    // The map is ordered by key, so index 0 is the pair with key 2 although 4 is written first.
    const std::map<int, std::string> slots{{4, "carrot"}, {2, "beet"}};
    EXPECT_EQ(EnumerableExtensions::RandomElement(slots, random),
              (std::pair<const int, std::string>{2, "beet"}));
    EXPECT_EQ(random.Pending(), 0u);
}

TEST(EnumerableExtensions, RandomElementOfAViewAndAList) {
    Engine::ScriptedRandom random;
    random.PushInt(1);
    random.PushInt(0);
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    // The filter leaves 2, 4, 6, and index 1 of these is 4. Such a view can't tell its size in
    // advance.
    EXPECT_EQ(EnumerableExtensions::RandomElement(
                  numbers | std::views::filter([](int n) { return n % 2 == 0; }), random),
              4);
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::list<int>{9, 8}, random), 9);
    random.PushInt(2);
    EXPECT_EQ(EnumerableExtensions::RandomElement(
                  numbers | std::views::take_while([](int n) { return n < 4; }), random),
              3);
}

TEST(EnumerableExtensions, RandomElementReachesEveryElement) {
    Engine::SeededRandom random(7);
    const std::vector<int> items{0, 1, 2};
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        // The items equal their own positions, so the result can serve as the index of its
        // counter.
        ++seen[EnumerableExtensions::RandomElement(items, random)];
    }
    for (int count : seen) {
        // An even spread gives about 100 each, so 50 leaves room for chance, and the fixed seed
        // keeps the counts repeatable.
        EXPECT_GT(count, 50);
    }
}

TEST(EnumerableExtensions, RandomElementOfNothingThrows) {
    Engine::ScriptedRandom random;
    EXPECT_THROW(EnumerableExtensions::RandomElement(std::vector<int>{}, random), std::out_of_range);
    EXPECT_THROW(EnumerableExtensions::RandomElement(std::set<int>{}, random), std::out_of_range);
}

}  // namespace
}  // namespace Utils::Extensions
