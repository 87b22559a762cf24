/*
 * Checks both results of preparing a data folder on a real temporary directory: nullopt on
 * success, otherwise a message that holds the failing path.
 */
#include "common/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/TempDataFolder.h"

namespace Launcher {
namespace {

TEST(DataFolder, AMissingFolderIsMadeAndLeftWithoutTheCheckFile) {
    Headless::TempDataFolder temp("quillo-data-folder-test");
    // Neither level exists yet, so Prepare has to make "a" as well as "b".
    const auto folder = temp.Path() / "a" / "b";
    EXPECT_EQ(DataFolder::Prepare(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(DataFolder, AFolderThatCannotBeMadeOrIsAFileGivesTheReason) {
    Headless::TempDataFolder temp("quillo-data-folder-test");
    const auto file = temp.Path() / "save-here";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Prepare meets it.
    std::ofstream(file) << "not a folder";
    const auto under = DataFolder::Prepare(file / "sub");
    ASSERT_TRUE(under.has_value());
    EXPECT_NE(under->find("cannot create the data folder"), std::string::npos) << *under;
    EXPECT_NE(under->find((file / "sub").string()), std::string::npos) << *under;
    const auto itself = DataFolder::Prepare(file);
    ASSERT_TRUE(itself.has_value());
    EXPECT_NE(itself->find(file.string()), std::string::npos) << *itself;
}

}  // namespace
}  // namespace Launcher
