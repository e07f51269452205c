/*
 * Plays generated clips through audio sources and checks the playing flag and position over
 * simulated time, the mixer's latest block, and the samples and header of captured WAV files. The
 * base fixture creates sources and reads captures back, and the parameterized suites add clocks,
 * volumes and limiter levels to it. A capture is started before the sound and stopped before its
 * file is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;

// A mono clip holding one constant level, so the mix's peak is plain arithmetic.
std::shared_ptr<AudioClip> Level(float seconds, float level = 0.4f, int rate = 48000) {
    // The sample count is seconds times rate, cut to a whole number: 0.5 s at 48000 gives 24000
    // samples.
    return AudioClip::Create("level", std::vector<float>(static_cast<size_t>(seconds * rate), level), 1,
                             rate);
}

class AudioTest : public testsupport::EngineTest {
protected:
    // The object owns the source, so the pointer is only borrowed. Without a clip the source can
    // still play one-shots.
    AudioSource* NewSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = NewObject("Speaker")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    std::vector<unsigned char> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads a little-endian number. The top byte is cast before its shift because it would
    // otherwise be promoted to a signed int, whose sign bit the shift could reach. The caller must
    // make sure that four bytes are there.
    static uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    static uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
        return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
    }
    // Largest absolute sample of a captured 16-bit file, as a fraction of full scale.
    float Peak(const std::string& path) {
        const auto bytes = ReadFile(path);
        float peak = 0.0f;
        // Samples begin after the 44-byte header, and the bound skips an odd last byte. The signed
        // cast brings back negative values: bytes FF FF become -1. A file without samples gives a
        // peak of 0.
        for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
            const auto sample = static_cast<int16_t>(U16(bytes, at));
            peak = std::max(peak, std::abs(sample / 32767.0f));
        }
        return peak;
    }
};

struct EndCase {
    float timeScale;
    float pitch;
    float clipSeconds;
    // Equals clipSeconds / pitch whatever the time scale: a 1 s clip at pitch 2 lasts 0.5 s.
    float heardSeconds;  // real seconds the clip lasts
};
// GoogleTest finds this overload by its argument type and uses it to print the parameter.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "timeScale " << c.timeScale << ", pitch " << c.pitch << ", clip " << c.clipSeconds << " s";
}

class AudioEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEndTest, PlayingEndsOnceTheClipPlayedOutInRealTime) {
    const EndCase c = GetParam();
    AudioSource* source = NewSource(Level(c.clipSeconds));
    source->pitch = c.pitch;
    engine::Time::SetTimeScale(c.timeScale);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // At nine tenths of the real duration the position is nine tenths of the clip. For pitch 2
    // that is 0.45 s of real time and a position of 0.9 s.
    StepSeconds(c.heardSeconds * 0.9f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), c.clipSeconds * 0.9f, 0.02f);

    // The two extra frames absorb the rounding of seconds to whole frames, so the clip has surely
    // run out.
    StepSeconds(c.heardSeconds * 0.1f + 2 * kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, AudioEndTest,
                         ::testing::Values(EndCase{1.0f, 1.0f, 0.5f, 0.5f}, EndCase{0.0f, 1.0f, 0.5f, 0.5f},
                                           EndCase{1.0f, 2.0f, 1.0f, 0.5f}));

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseContinuesFromIt) {
    AudioSource* source = NewSource(Level(1.0f));
    source->Play();
    StepSeconds(0.5f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    StepSeconds(3.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    // The 3 s of pause must not count. From 0.5 s, another 0.4 s reaches 0.9 s of the 1 s clip,
    // and 0.15 s more passes its end.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.15f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopEndsPlaybackAndPlayRestartsFromTheBeginning) {
    AudioSource* source = NewSource(Level(1.0f));
    source->Play();
    StepSeconds(0.3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    StepSeconds(0.3f);
    source->Pause();
    source->Play();  // from a paused position too
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, LoopingClipPlaysOnAndWraps) {
    AudioSource* source = NewSource(Level(0.25f));
    source->loop = true;
    source->Play();
    StepSeconds(1.1f);
    EXPECT_TRUE(source->isPlaying());
    // 1.1 s is four full turns of 0.25 s plus 0.1 s.
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
}

// Unlike a source's own Pause, the listener's pause leaves isPlaying true. The 2 s are not taken
// from the 0.5 s clip, which then ends within 0.55 s.
TEST_F(AudioTest, ListenerPauseHoldsSourcesWithoutStoppingThem) {
    AudioSource* source = NewSource(Level(0.5f));
    source->Play();
    AudioListener::SetPause(true);
    StepSeconds(2.0f);
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    StepSeconds(0.55f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DeactivatedSourceFallsSilentAndCannotPlay) {
    AudioSource* source = NewSource(Level(1.0f));
    source->playOnAwake = false;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log().Count("Can not play a disabled audio source (Speaker)"), 1);

    // The flag has to be set before the object is activated again, since that is when it starts
    // the clip.
    source->playOnAwake = true;
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, DestroyedPlayingSourceLeavesTheMix) {
    AudioSource* source = NewSource(Level(1.0f));
    source->Play();
    auto& mixer = engine().System<AudioMixer>();
    EXPECT_EQ(mixer.activeSourceCount(), 1u);
    engine::Destroy(&source->gameObject());
    // Destroying the object does not have to empty the mix at once; the source must be gone after
    // two frames.
    StepFrames(2);
    EXPECT_EQ(mixer.activeSourceCount(), 0u);
}

// The second shot starts at 0.25 s and ends at 0.75 s. At 0.55 s only the first is over, and at
// 0.8 s both are.
TEST_F(AudioTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* source = NewSource();
    auto shot = Level(0.5f);
    source->PlayOneShot(shot);
    StepSeconds(0.25f);
    source->PlayOneShot(shot);
    StepSeconds(0.3f);
    EXPECT_TRUE(source->isPlaying());  // the second is still sounding
    StepSeconds(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

struct MixCase {
    float sourceVolume;
    float listenerVolume;
    int oneShots;  // of a 0.4 level, on top of the source's own 0.4 clip
    // Expected as 0.4 * (1 + oneShots) * sourceVolume * listenerVolume, held to the ceiling. The
    // source's volume scales its one-shots too: 0.8 * 0.5 * 0.5 = 0.2.
    float peak;
};
void PrintTo(const MixCase& c, std::ostream* os) {
    *os << "source " << c.sourceVolume << ", listener " << c.listenerVolume << ", one-shots " << c.oneShots;
}

class AudioMixTest : public AudioTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(AudioMixTest, CapturedPeakFollowsVolumesAndOneShots) {
    const MixCase c = GetParam();
    const std::string path = (tempDir() / "mix.wav").string();
    auto& mixer = engine().System<AudioMixer>();
    ASSERT_TRUE(mixer.StartCapture(path));

    AudioSource* source = NewSource(Level(0.5f));
    source->volume = c.sourceVolume;
    AudioListener::SetVolume(c.listenerVolume);
    source->Play();
    for (int i = 0; i < c.oneShots; ++i) source->PlayOneShot(Level(0.5f), 1.0f);
    StepSeconds(0.7f);
    mixer.StopCapture();

    // The tolerance is about two steps of a 16-bit sample.
    EXPECT_NEAR(Peak(path), c.peak, 1.0f / 16000);
}

INSTANTIATE_TEST_SUITE_P(Volumes, AudioMixTest,
                         ::testing::Values(MixCase{1.0f, 1.0f, 0, 0.4f}, MixCase{0.5f, 1.0f, 0, 0.2f},
                                           MixCase{1.0f, 1.0f, 1, 0.8f}, MixCase{0.5f, 0.5f, 1, 0.2f},
                                           MixCase{1.0f, 0.0f, 1, 0.0f},
                                           // 1.6 is turned down to the limiter's ceiling, never clipped
                                           MixCase{1.0f, 1.0f, 3, AudioMixer::kCeiling}));

// After a loud moment the limiter gives the gain back: a steady 0.4 tone is heard at 0.4 again.
TEST_F(AudioTest, TheLimiterRecoversAfterALoudMoment) {
    auto& mixer = engine().System<AudioMixer>();
    AudioSource* source = NewSource(Level(0.5f));
    source->loop = true;
    source->Play();
    for (int i = 0; i < 3; ++i) source->PlayOneShot(Level(0.5f), 1.0f);  // 0.4 + 1.2 for half a second
    StepSeconds(0.25f);
    // The level is 1.6, and bringing that to full scale would take a gain of 0.625. The bound is
    // lower because the ceiling lies below full scale.
    EXPECT_LT(mixer.limiterGain(), 0.61f);
    float peak = 0.0f;
    for (float sample : mixer.lastBlock()) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, AudioMixer::kCeiling);
    // The one-shots end at 0.5 s, which leaves about 2.25 s for the gain to climb back while the
    // looping tone keeps sounding.
    StepSeconds(2.5f);
    EXPECT_GT(mixer.limiterGain(), 0.99f);
    peak = 0.0f;
    for (float sample : mixer.lastBlock()) peak = std::max(peak, std::fabs(sample));
    EXPECT_NEAR(peak, 0.4f, 0.01f);
}

// Levels whose limiting gain rounds so that the limited sample would land just above the ceiling.
class LimiterCeilingTest : public AudioTest, public ::testing::WithParamInterface<float> {};

TEST_P(LimiterCeilingTest, NoSampleEndsAboveTheCeiling) {
    auto& mixer = engine().System<AudioMixer>();
    NewSource(Level(0.5f, GetParam()))->Play();
    float peak = 0.0f;
    // The last block covers only the latest mixing, so the peak is gathered after each frame. Ten
    // frames stay well inside the 0.5 s clip.
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1);
        for (float sample : mixer.lastBlock()) peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_LE(peak, AudioMixer::kCeiling);
    EXPECT_GT(peak, AudioMixer::kCeiling - 1e-4f) << "turned down to the ceiling, not below";
}

INSTANTIATE_TEST_SUITE_P(RoundingLevels, LimiterCeilingTest,
                         ::testing::Values(1.01770949f, 1.02731109f, 1.5f));

TEST_F(AudioTest, OneShotVolumeScaleAndMuteApply) {
    const std::string path = (tempDir() / "scaled.wav").string();
    auto& mixer = engine().System<AudioMixer>();
    ASSERT_TRUE(mixer.StartCapture(path));
    AudioSource* source = NewSource();
    // The scale halves the 0.4 level to 0.2. The muted source plays at the same time, and if it
    // were heard the peak would be 0.6.
    source->PlayOneShot(Level(0.2f), 0.5f);
    AudioSource* muted = NewSource(Level(0.2f));
    muted->mute = true;
    muted->Play();
    StepSeconds(0.3f);
    mixer.StopCapture();
    EXPECT_NEAR(Peak(path), 0.2f, 1.0f / 16000);
    EXPECT_FALSE(muted->isPlaying());  // muted playback still runs out on time
}

TEST_F(AudioTest, CaptureWritesAValidStereoWavHeader) {
    const std::string path = (tempDir() / "header.wav").string();
    auto& mixer = engine().System<AudioMixer>();
    ASSERT_TRUE(mixer.StartCapture(path));
    NewSource(Level(1.0f))->Play();
    StepFrames(30);  // half a second: 24000 frames at 48 kHz
    mixer.StopCapture();

    const auto b = ReadFile(path);
    // A frame is two channels of two bytes, so the file is 44 + 96000 bytes. The assert stops the
    // test here if it is shorter, before the fixed offsets below are read.
    ASSERT_EQ(b.size(), 44u + 24000u * 4u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);  // PCM
    EXPECT_EQ(U16(b, 22), 2u);
    EXPECT_EQ(U32(b, 24), 48000u);
    // Bytes per second: 48000 frames of 4 bytes.
    EXPECT_EQ(U32(b, 28), 48000u * 4u);
    EXPECT_EQ(U16(b, 32), 4u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 24000u * 4u);
}

TEST_F(AudioTest, CaptureToAnUnwritablePathFailsWithAnError) {
    // The parent folders do not exist, and the capture is expected to fail and not create them.
    const std::string path = (tempDir() / "missing" / "dir" / "out.wav").string();
    EXPECT_FALSE(engine().System<AudioMixer>().StartCapture(path));
    EXPECT_EQ(log().Count("Audio capture could not open " + path), 1);
}

TEST_F(AudioTest, StereoClipKeepsItsChannelsAndMonoFillsBoth) {
    auto stereo = AudioClip::Create("lr", {0.1f, -0.3f, 0.1f, -0.3f}, 2, 48000);
    auto mono = AudioClip::Create("m", {0.2f, 0.2f}, 1, 48000);
    ASSERT_EQ(stereo->samples(), 2);
    auto& mixer = engine().System<AudioMixer>();
    AudioSource* a = NewSource(stereo);
    AudioSource* b = NewSource(mono);
    a->Play();
    b->Play();
    float block[4] = {};
    // Mixing a single frame directly is needed because these clips are only two frames long and a
    // whole engine step would run past them. Left is 0.1 + 0.2 = 0.3, and right is -0.3 + 0.2 =
    // -0.1.
    mixer.Mix(block, 1);
    EXPECT_FLOAT_EQ(block[0], 0.3f);
    EXPECT_FLOAT_EQ(block[1], -0.1f);
}

}  // namespace
