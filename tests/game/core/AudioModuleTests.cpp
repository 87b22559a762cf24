/*
 * Checks how the audio module turns saved switches, volumes and clip multipliers into sounds. The
 * fixture tests run the module alone in a bare app: its sources play into ClipLog, which the tests
 * then read, and MapState stands in for the screens. They prepare saves or fields first and call
 * Initialize afterwards, because the starting volumes and the music loop come from there. The
 * relaunch tests use the whole game instead, to show that the switches outlive a restart on the
 * same data folder.
 */
#include "game/core/modules/AudioModule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/AudioSink.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/storage/KeyValueFile.h"
#include "game/GameSession.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Core::Modules {
namespace {

// Hears what the sources ask for: one-shots in order, and the loop each source plays now.
class ClipLog final : public Engine::AudioSink {
public:
    struct Shot {
        std::string clip;
        float volume;
    };
    struct Loop {
        std::string clip;
        float volume;
    };

    // Loops are keyed by source, so a source that starts another loop replaces its earlier one.
    // One-shots ignore the source and are appended, which lets tests check both their number and
    // their order.
    void PlayClip(std::string_view clip, float volume, bool loop, const void* source) override {
        if (loop) {
            loops[source] = {std::string(clip), volume};
        } else {
            shots.push_back({std::string(clip), volume});
        }
    }
    // Erasing a source that has no loop does nothing, so a stop without a start is harmless here.
    void StopSource(const void* source) override { loops.erase(source); }
    void PauseAll(bool) override {}

    // Null when no source loops the clip. The pointer leads into the map, so it must not be used
    // after that source has stopped.
    const Loop* LoopOf(std::string_view clip) const {
        for (const auto& [source, loop] : loops) {
            if (loop.clip == clip) {
                return &loop;
            }
        }
        return nullptr;
    }

    std::vector<Shot> shots;
    std::map<const void*, Loop> loops;
};

// Replaces the real map query with a flag, so a test can open and close the map without building
// any screens.
class MapState final : public InterfaceModule {
public:
    bool IsLocationsMapOpened() const override { return mapOpened; }
    bool mapOpened = false;
};

// The audio module alone, with a camera, a screen registry whose map can be opened, and its own asset.
struct AudioModuleTest : ::testing::Test {
    // Declared first, so the game is reset and the save folder is set before the other members are
    // built.
    GameTests::GameTestFolder folder;
    Engine::App app;
    ClipLog sink;
    std::shared_ptr<MapState> interface = std::make_shared<MapState>();
    std::shared_ptr<AudioModule> audio = std::make_shared<AudioModule>();
    const AudioFile click{"click", 0.8f};
    const AudioFile harvest{"harvest", 0.5f};

    // Registers everything the module looks up but leaves Initialize to each test, which may still
    // have to write a save or change the module's fields.
    void SetUp() override {
        Game::SetApp(&app);
        app.GetScene().SetAudioSink(&sink);
        auto references = std::make_shared<ReferenceModule>();
        Engine::Node& cameraNode = app.GetScene().CreateNode("MainCamera");
        // The camera stands at depth -10 while the sources are expected at depth 0, so the
        // position check shows that only x and y are taken from it.
        cameraNode.SetPosition({3.0f, -4.0f, -10.0f});
        references->mainCamera = &cameraNode.AddComponent<Engine::Camera>();
        Game::RegisterLocations({}, references);
        // Registered under the base type, so a lookup of InterfaceModule finds this override.
        Game::RegisterModule<InterfaceModule>(interface);
        audio->loopMusic = {"music", 0.5f};
        Game::RegisterModule(audio);
    }
};

// Volume is the saved value times the clip's multiplier: 0.8 * 0.5 = 0.4 for the music and 0.5 *
// 0.8 = 0.4 for the click.
TEST_F(AudioModuleTest, SourcesSitAtTheCameraAndPlayAtTheSavedVolumesTimesTheMultiplier) {
    SaveModule::SaveGlobalValue<float>("loop_volume", 0.8f);
    SaveModule::SaveGlobalValue<float>("sfx_volume", 0.5f);
    audio->Initialize();

    ASSERT_NE(audio->SfxSource(), nullptr);
    ASSERT_NE(audio->LoopSource(), nullptr);
    EXPECT_EQ(audio->SfxSource()->GetNode().Name(), "SfxSource");
    EXPECT_EQ(audio->LoopSource()->GetNode().Name(), "LoopSource");
    EXPECT_EQ(audio->SfxSource()->GetNode().Position(), Engine::Vector3(3.0f, -4.0f, 0.0f));
    EXPECT_EQ(audio->LoopSource()->GetNode().Position(), Engine::Vector3(3.0f, -4.0f, 0.0f));

    const ClipLog::Loop* music = sink.LoopOf("music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->volume, 0.4f, 1e-6);
    EXPECT_TRUE(audio->LoopSource()->loop);

    audio->Play(click);
    ASSERT_EQ(sink.shots.size(), 1u);
    EXPECT_EQ(sink.shots[0].clip, "click");
    EXPECT_NEAR(sink.shots[0].volume, 0.4f, 1e-6);
}

// The saved 0.1 would give 0.05 for the music and 0.08 for the click. The module's own fields win
// instead: 0.6 * 0.5 = 0.3 and 1.0 * 0.8 = 0.8.
TEST_F(AudioModuleTest, AlwaysUnmutedAudioUsesTheAssetVolumes) {
    SaveModule::SaveGlobalValue<float>("loop_volume", 0.1f);
    SaveModule::SaveGlobalValue<float>("sfx_volume", 0.1f);
    audio->alwaysUnmuteAudio = true;
    audio->musicVolume = 0.6f;
    audio->sfxVolume = 1.0f;
    audio->Initialize();
    EXPECT_NEAR(sink.LoopOf("music")->volume, 0.3f, 1e-6);
    audio->Play(click);
    EXPECT_NEAR(sink.shots.at(0).volume, 0.8f, 1e-6);
}

// The second argument of Play marks a farm sound. With the map open the marked harvest is dropped,
// while the click and the unmarked harvest pass; the marked one is heard once the map is closed,
// which makes three shots.
TEST_F(AudioModuleTest, FarmSoundsAreSilentWhileTheMapIsOpen) {
    audio->Initialize();
    interface->mapOpened = true;
    audio->Play(harvest, true);
    EXPECT_TRUE(sink.shots.empty());
    audio->Play(click);
    audio->Play(harvest, false);
    interface->mapOpened = false;
    audio->Play(harvest, true);
    ASSERT_EQ(sink.shots.size(), 3u);
    EXPECT_EQ(sink.shots[0].clip, "click");
    EXPECT_EQ(sink.shots[1].clip, "harvest");
    EXPECT_EQ(sink.shots[2].clip, "harvest");
}

TEST_F(AudioModuleTest, EffectsOffSilencesEverySoundAndASoundWithoutClipNeverPlays) {
    audio->Initialize();
    audio->Play(AudioFile{});
    EXPECT_TRUE(sink.shots.empty());

    EXPECT_TRUE(audio->IsSfxEnabled());
    audio->ToggleSfx();
    EXPECT_FALSE(audio->IsSfxEnabled());
    // The fallback is the opposite of the expected value, so the check passes only if the switch
    // was really stored.
    EXPECT_FALSE(SaveModule::LoadGlobalValue<bool>("sfx_enabled", true));
    audio->Play(click);
    audio->Play(harvest, true);
    EXPECT_TRUE(sink.shots.empty());
    EXPECT_NE(sink.LoopOf("music"), nullptr);  // the music has its own switch

    audio->ToggleSfx();
    audio->Play(click);
    EXPECT_EQ(sink.shots.size(), 1u);
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("sfx_enabled", false));
}

// Neither switch has been saved by the module yet, so the values in the "farm" file decide. The
// inner scope closes that file before the module first reads it.
TEST_F(AudioModuleTest, SwitchesDefaultToTheOlderSave) {
    {
        Engine::KeyValueFile old(folder.Path(), "farm");
        old.Save<bool>("music_enabled", false);
        old.Save<bool>("sfx_enabled", false);
        old.Sync();
    }
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_FALSE(audio->SfxEnabled());
    audio->Initialize();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(audio->IsSfxEnabled());
    EXPECT_EQ(sink.LoopOf("music"), nullptr);
    // Once set, the module's own value takes precedence over the older file, which still says
    // false.
    audio->SetMusicEnabled(true);
    EXPECT_TRUE(audio->MusicEnabled());
}

// 0.25 and 0.5 are exact in binary, so the stored values can be compared with EXPECT_EQ. The click
// then plays at 0.25 * 0.8 = 0.2.
TEST_F(AudioModuleTest, VolumeSettersSaveAndReachTheSources) {
    audio->Initialize();
    audio->SetSfxVolume(0.25f);
    audio->SetLoopVolume(0.5f);
    EXPECT_EQ(audio->SfxVolume(), 0.25f);
    EXPECT_EQ(audio->LoopVolume(), 0.5f);
    EXPECT_EQ(audio->SfxSource()->Volume(), 0.25f);
    EXPECT_EQ(audio->LoopSource()->Volume(), 0.5f);
    audio->Play(click);
    EXPECT_NEAR(sink.shots.at(0).volume, 0.2f, 1e-6);
}

// Looked up on each call, because Launch resets the game and a reference kept from before it would
// be stale.
AudioModule& Audio() {
    return *Game::Get<AudioModule>();
}

TEST(AudioRelaunchTest, MusicOffSurvivesARelaunchAndToggleMusicStartsTheLoop) {
    GameTests::GameSession game;
    // The platform object is kept across Launch, so this reference stays good although the scene
    // is rebuilt.
    Headless::SoundRecorder& sounds = game.Platform().Sounds();
    // Copied, since the module that owns the string is replaced by the relaunch.
    const std::string music = Audio().loopMusic.clip;
    ASSERT_FALSE(music.empty());
    EXPECT_TRUE(sounds.IsLooping(music));
    // In a fresh save the loop plays at the clip's multiplier alone, so the default loop volume is
    // 1.
    EXPECT_NEAR(sounds.LoopVolume(music), Audio().loopMusic.volumeMultiplier, 1e-6);
    EXPECT_TRUE(Audio().IsMusicEnabled());

    Audio().ToggleMusic();
    EXPECT_FALSE(sounds.IsLooping(music));

    game.Launch();
    EXPECT_FALSE(Audio().MusicEnabled());
    ASSERT_NE(Audio().LoopSource(), nullptr);
    EXPECT_FALSE(Audio().IsMusicEnabled());
    EXPECT_FALSE(Audio().LoopSource()->IsPlaying());
    EXPECT_FALSE(sounds.IsLooping(music));

    Audio().ToggleMusic();
    EXPECT_TRUE(Audio().IsMusicEnabled());
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("music_enabled", false));
    EXPECT_TRUE(sounds.IsLooping(music));
}

TEST(AudioRelaunchTest, EffectsOffSurvivesARelaunchAndSilencesClicks) {
    GameTests::GameSession game;
    Headless::SoundRecorder& sounds = game.Platform().Sounds();
    const std::string click = Audio().buttonClicked.clip;
    Audio().Play(Audio().buttonClicked);
    EXPECT_EQ(sounds.CountOf(click), 1);
    Audio().ToggleSfx();

    game.Launch();
    // The recorder outlives the relaunch and still holds the first click; without clearing it the
    // zero counts below would fail.
    sounds.Clear();
    EXPECT_FALSE(Audio().IsSfxEnabled());
    Audio().Play(Audio().buttonClicked);
    Audio().Play(Audio().vegetableCollected, true);
    EXPECT_EQ(sounds.CountOf(click), 0);
    EXPECT_EQ(sounds.CountOf(Audio().vegetableCollected.clip), 0);
}

}  // namespace
}  // namespace Core::Modules
