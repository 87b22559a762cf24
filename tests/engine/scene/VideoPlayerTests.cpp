/*
 * Checks a video player's preparation, timing and events against a file in a temporary folder.
 * Play prepares on demand, frames advance the clock up to the set length, and reaching the end
 * raises LoopPointReached, whether the player then stops or loops. The fixture counts both events.
 */
#include "engine/scene/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "platform/headless/TempDataFolder.h"

namespace Engine {
namespace {

using Testing::RunFrame;

class VideoPlayerTest : public ::testing::Test {
protected:
    // Test processes run side by side: each fixture gets a folder of its own.
    VideoPlayerTest() : folder(temp.Path()), player(scene.CreateNode("video").AddComponent<VideoPlayer>()) {
        // The content is not real video; these tests need only a file that exists at the path.
        std::ofstream(folder / "intro.mp4") << "frames";
        player.LoopPointReached.Add([this] { ++loops; });
        player.Prepared.Add([this] { ++prepared; });
    }
    // The order of these members matters: the folder path is read from temp, and the player is
    // created from the scene.
    Headless::TempDataFolder temp{"quillo-video"};
    std::filesystem::path folder;
    Scene scene;
    VideoPlayer& player;
    int loops = 0;
    int prepared = 0;
};

TEST_F(VideoPlayerTest, PrepareNeedsAnExistingFile) {
    player.url = (folder / "missing.mp4").string();
    EXPECT_FALSE(player.Prepare());
    player.Play();
    EXPECT_FALSE(player.IsPlaying());

    player.url = (folder / "intro.mp4").string();
    EXPECT_TRUE(player.Prepare());
    EXPECT_TRUE(player.Prepare());
    EXPECT_TRUE(player.IsPrepared());
    // The second Prepare succeeded without raising the event again.
    EXPECT_EQ(prepared, 1);
    player.ReleaseTexture();
    EXPECT_FALSE(player.HasTexture());
}

TEST_F(VideoPlayerTest, PlaysForItsLengthThenRaisesLoopPointOnce) {
    player.url = (folder / "intro.mp4").string();
    player.length = 1.0f;
    player.Play();  // prepares on demand
    EXPECT_TRUE(player.IsPrepared());
    // Six frames give 1.5 seconds for a length of 1.0, so extra frames run past the end to show
    // that the event does not repeat.
    for (int frame = 0; frame < 6; ++frame) {
        RunFrame(scene, 0.25f);
    }
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, LoopingRaisesEachTimeAndAHandlerMayDestroyThePlayer) {
    player.url = (folder / "intro.mp4").string();
    player.length = 0.5f;
    player.isLooping = true;
    player.Play();
    RunFrame(scene, 0.1f);
    for (int frame = 0; frame < 5; ++frame) {
        RunFrame(scene, 0.25f);
    }
    // The clock received 0.1 + 5 * 0.25 = 1.35 seconds, which passes the ends at 0.5 and 1.0 and
    // leaves 0.35.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player.IsPlaying());

    Ref<VideoPlayer> ref = &player;
    player.LoopPointReached.Add([this] { scene.Destroy(player.GetNode()); });
    // From 0.35 this frame crosses the end once more, and the player's node dies while the event
    // is still being raised.
    RunFrame(scene, 0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.NodeCount(), 0u);
}

}  // namespace
}  // namespace Engine
