#include "engine/scene/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

using Testing::RunFrame;

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() : player(scene.CreateNode("video").AddComponent<VideoPlayer>()) {
        folder =
            std::filesystem::temp_directory_path() / ("quillo-video-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "intro.mp4") << "frames";
        player.LoopPointReached.Add([this] { ++loops; });
        player.Prepared.Add([this] { ++prepared; });
    }
    ~VideoPlayerTest() override { std::filesystem::remove_all(folder); }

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
    EXPECT_EQ(prepared, 1);
    player.ReleaseTexture();
    EXPECT_FALSE(player.HasTexture());
}

TEST_F(VideoPlayerTest, PlaysForItsLengthThenRaisesLoopPointOnce) {
    player.url = (folder / "intro.mp4").string();
    player.length = 1.0f;
    player.Play();  // prepares on demand
    EXPECT_TRUE(player.IsPrepared());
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
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player.IsPlaying());

    Ref<VideoPlayer> ref = &player;
    player.LoopPointReached.Add([this] { scene.Destroy(player.GetNode()); });
    RunFrame(scene, 0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.NodeCount(), 0u);
}

}  // namespace
}  // namespace Engine
