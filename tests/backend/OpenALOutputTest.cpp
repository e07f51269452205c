/*
 * Tests the sound output at its two extremes: with no device at all, and on a loopback device that
 * renders only when asked. In the loopback test each block is written and then rendered straight
 * into memory, so what was played can be compared sample by sample. Signal computes any frame from
 * its number alone, and both the writing and the checking side use it, so the written stream need
 * not be kept.
 */
#include "platform/audio/OpenALOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr size_t kBlock = 800;  // one game frame at 60 fps

// A stereo test signal whose channels differ and which is never silent, so a swapped, shifted
// or dropped stretch shows.
void Signal(long long frame, float& left, float& right) {
    // Time comes from the absolute frame number, so the waves run on unbroken from block to block.
    // At frame 0 both sines are zero and the pair is (0.25, -0.3), which lets the first written
    // frame be told from leading silence.
    const double t = static_cast<double>(frame) / kRate;
    left = static_cast<float>(0.25 + 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
    right = static_cast<float>(-0.3 + 0.4 * std::sin(2.0 * std::numbers::pi * 97.0 * t));
}

TEST(OpenALOutputTest, WithoutASoundDeviceTheOutputRunsSilent) {
    // The silent state can only be provoked where the default device fails to open, so a machine
    // that has one skips the test.
    if (ALCdevice* probe = alcOpenDevice(nullptr)) {
        alcCloseDevice(probe);
        GTEST_SKIP() << "this machine has a sound device";
    }
    // Declared before the output, so it is already listening when the output is built and outlives
    // it.
    LogCapture log;
    OpenALOutput output;
    const std::vector<float> block(kBlock * 2, 0.5f);
    output.Write(block.data(), kBlock, 2, kRate);  // may arrive before the device search ends
    EXPECT_EQ(output.WaitUntilOpened(), OpenALOutput::State::Silent);
    output.Write(block.data(), kBlock, 2, kRate);
    EXPECT_EQ(output.state(), OpenALOutput::State::Silent);
    // Both writes count as dropped, the one made before the search ended included: 2 * 800 = 1600
    // frames.
    EXPECT_EQ(output.framesDropped(), 2 * static_cast<long long>(kBlock));
    EXPECT_EQ(output.framesQueued(), 0);
    EXPECT_EQ(log.Count("No sound device could be opened: the game runs without sound"), 1);
}

TEST(OpenALOutputTest, AStreamOfFrameBlocksPlaysOutWholeAndInOrder) {
    // A loopback device is an extension of OpenAL Soft, and other implementations may lack it.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) GTEST_SKIP() << "no loopback device";
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    ASSERT_NE(device, nullptr);
    // Key and value pairs, closed by a single 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 0};
    LogCapture log;
    OpenALOutput output(device, attributes);
    ASSERT_EQ(output.state(), OpenALOutput::State::Playing);

    // The game and the device take turns, a frame's worth at a time, as in the main loop.
    constexpr int kFrames = 40;
    std::vector<float> played;
    std::vector<float> block(kBlock * 2);
    std::vector<float> rendered(kBlock * 2);
    long long produced = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // produced runs on across blocks, and the samples are interleaved left, right.
        for (size_t i = 0; i < kBlock; ++i) Signal(produced++, block[2 * i], block[2 * i + 1]);
        output.Write(block.data(), kBlock, 2, kRate);
        alcRenderSamplesSOFT(device, rendered.data(), static_cast<ALCsizei>(kBlock));
        played.insert(played.end(), rendered.begin(), rendered.end());
    }
    EXPECT_EQ(output.framesDropped(), 0);

    // Silence until the ring has enough queued to start, then the stream from its first frame on.
    size_t start = 0;
    while (start < played.size() / 2 && played[2 * start] == 0.0f && played[2 * start + 1] == 0.0f) ++start;
    EXPECT_LT(start, OpenALOutput::kBufferCount * OpenALOutput::kFramesPerBuffer)
        << "latency beyond the ring";
    const size_t heard = played.size() / 2 - start;
    // Of 40 * 800 = 32000 rendered frames more than 16000 must be sound. Without this an output
    // that stayed silent would leave the loop below nothing to compare and pass.
    ASSERT_GT(heard, static_cast<size_t>(kFrames / 2) * kBlock);
    int mismatches = 0;
    // Stops after five mismatches, since one dropped or repeated stretch shifts every later frame
    // and would flood the report.
    for (size_t i = 0; i < heard && mismatches < 5; ++i) {
        float left = 0.0f, right = 0.0f;
        Signal(static_cast<long long>(i), left, right);
        const float gotLeft = played[2 * (start + i)];
        const float gotRight = played[2 * (start + i) + 1];
        if (std::abs(gotLeft - left) > 1e-3f || std::abs(gotRight - right) > 1e-3f) {
            ADD_FAILURE() << "frame " << i << " played as (" << gotLeft << ", " << gotRight
                          << "), written as (" << left << ", " << right << ")";
            ++mismatches;
        }
    }
}

}  // namespace
}  // namespace engine
