/*
 * Checks the table of phones with a notch and the matching of a device's model name against it.
 * Each row is a list of name tokens with the brand first, and a model matches a row when all its
 * tokens can be found in the name, each using up the letters it takes. The table's size, order and
 * duplicates are pinned down too, so an edit to it must be repeated here.
 */
#include "game/interface/framework/NotchManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace InterfaceTests {
namespace {

using Interface::NotchManager;

TEST(NotchManagerTest, TheTableHoldsEveryRowOfEveryBrandDuplicatesIncluded) {
    const std::map<std::string, int> expected = {
        {"XIAOMI", 10}, {"HUAWEI", 36},   {"HONOR", 19},   {"ALCATEL", 4}, {"LENOVO", 3},    {"ASUS", 12},
        {"ZTE", 3},     {"REALME", 3},    {"MICROMAX", 2}, {"BLU", 3},     {"INFINIX", 3},   {"TECNO", 2},
        {"WIKO", 1},    {"PANASONIC", 2}, {"SAMSUNG", 18}, {"LG", 11},     {"NOKIA", 5},     {"Motorola", 2},
        {"Sharp", 5},   {"VIVO", 14},     {"OPPO", 32},    {"KRUGER", 2},  {"BLACKVIEW", 4}, {"CUBOT", 1},
        {"DOOGEE", 6},  {"MYPHONE", 1},
    };
    const auto& phones = NotchManager::Phones();
    // The counts above add up to 204, so a new row needs both numbers changed.
    ASSERT_EQ(phones.size(), 204u);
    std::map<std::string, int> counted;
    int parLx = 0;
    for (const auto& phone : phones) {
        const auto& parts = phone.getNameParts();
        ASSERT_GE(parts.size(), 2u);
        ASSERT_LE(parts.size(), 5u);
        ++counted[parts.front()];
        // This row stands in the table three times; removing duplicates would break both this
        // count and the 36 for HUAWEI.
        parLx += parts == std::vector<std::string>{"HUAWEI", "PAR", "LX"} ? 1 : 0;
    }
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(parLx, 3);
    EXPECT_EQ(phones.front().getNameParts(), (std::vector<std::string>{"XIAOMI", "Mi", "8"}));
    EXPECT_EQ(phones.back().getNameParts(), (std::vector<std::string>{"MYPHONE", "PRIME", "3"}));
    // Same address on a second call: the table is handed out by reference, not built anew.
    EXPECT_EQ(&NotchManager::Phones(), &phones);
}

TEST(NotchManagerTest, ModelsMatchWhenEveryTokenOfARowIsFoundAndUsedUp) {
    // In "HUAWEI PAR-LX1" the tokens HUAWEI, PAR and LX are found, and the leftover hyphen and 1
    // do no harm. Case makes no difference.
    const struct {
        const char* model;
        bool notch;
    } cases[] = {
        {"HUAWEI PAR-LX1", true},
        {"huawei par-lx1", true},
        {"samsung galaxy m20", true},
        {"SAMSUNG GALAXY M20", true},
        // The x of "infinix" is taken by the brand, so the row INFINIX S 3 X finds no x of its own.
        {"infinix s3", false},
        {"Infinix S3 X", true},
        // Substrings in any order: these match as the table's authors meant.
        {"HONOR 8X Max", true},
        {"realme C2", true},
        {"Desktop", false},
        {"", false},
        {"Pixel 3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotchManager::DeviceWithNotch(c.model), c.notch) << c.model;
    }
}

// Order matters once letters are used up: a lone X taken first out of "infinix" would leave the
// brand unfindable.
TEST(NotchManagerTest, TokensSortLongestFirstAndEqualLengthsKeepTheirOrder) {
    EXPECT_EQ(NotchManager::SortByLength({"ab", "c", "de", "fgh", "i", "XY"}),
              (std::vector<std::string>{"fgh", "ab", "de", "XY", "c", "i"}));
    EXPECT_TRUE(NotchManager::SortByLength({}).empty());
}

}  // namespace
}  // namespace InterfaceTests
