/*
 * Checks what an AudioSource sends to its sink and when it counts as playing. RecordingSink turns
 * the calls it receives into short strings, so a test compares a whole sequence at once. Frames
 * are run by hand to let a clip reach its end.
 */
#include "engine/scene/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AudioSink.h"
#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::RunFrame;

class RecordingSink : public AudioSink {
public:
    void PlayClip(std::string_view clip, float volume, bool loop, const void* source) override {
        // to_string gives six decimals, and the first four characters keep two of them, so 0.5
        // becomes "0.50". The star marks calls made for the watched source.
        calls.push_back("play " + std::string(clip) + " " + std::to_string(volume).substr(0, 4) +
                        (loop ? " loop" : "") + (source == watched ? " *" : ""));
    }
    void StopSource(const void* source) override { calls.push_back(source == watched ? "stop *" : "stop"); }
    void PauseAll(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetSourceVolume(const void*, float volume) override {
        calls.push_back("volume " + std::to_string(volume).substr(0, 4));
    }

    std::vector<std::string> calls;
    const void* watched = nullptr;
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : source(scene.CreateNode("music").AddComponent<AudioSource>()) {
        scene.SetAudioSink(&sink);
        sink.watched = &source;
        source.clip = "theme";
    }

    // Declared before scene and so destroyed after it, because the scene is given its address.
    RecordingSink sink;
    Scene scene;
    AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysThroughTheSinkAndFollowsVolumeAndMute) {
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    source.PlayOneShot("click", 0.5f);
    source.SetMute(false);
    source.PlayOneShot("click", 0.5f);
    scene.NotifyPause(true);
    source.Stop();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Muting sends volume 0 without stopping the clip, and a one-shot still reaches the sink at 0.
    // Unmuted, its volume is 0.5 * 0.5 = 0.25. The second Stop adds no entry.
    EXPECT_THAT(sink.calls, ElementsAre("play theme 0.50 loop *", "volume 0.00", "play click 0.00 *",
                                        "volume 0.50", "play click 0.25 *", "pause", "stop *"));
}

TEST_F(AudioSourceTest, EndsAfterItsLengthAndStopsWhenDisabledOrDestroyed) {
    source.clipLength = 0.3f;
    source.Play();
    RunFrame(scene, 0.2f);
    EXPECT_TRUE(source.IsPlaying());
    // 0.2 + 0.2 = 0.4 passes the length of 0.3, so the clip ends.
    RunFrame(scene, 0.2f);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    // Play on a disabled source is ignored.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    source.Play();
    sink.calls.clear();
    scene.Destroy(source.GetNode());
    // The stop comes from Destroy itself, with no FlushDestroyed needed.
    EXPECT_THAT(sink.calls, ElementsAre("stop *"));
}

TEST(AudioSourceWithoutSink, PlaysSilently) {
    Scene scene;
    auto& source = scene.CreateNode("sfx").AddComponent<AudioSource>();
    source.playOnStart = true;
    // playOnStart takes effect once a frame runs; with no sink set, the source still tracks
    // whether it is playing.
    RunFrame(scene);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace Engine
