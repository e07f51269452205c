// The replay file: every field comes back as written, to the bit, and a file that is not a
// whole replay of a version this game flies is refused with a sentence naming the file and
// what is wrong with it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/replay/ReplayCodec.h"

namespace {

using engine::Replay;
using engine::ReplayCodec;

// Almost every value here is set, varied or nonzero, so one lost between Encode and Decode shows
// up in the equality test. The refusal tests each spoil a fresh copy, so this must stay a replay
// that Decode accepts.
Replay Sample() {
    Replay r;
    r.gameVersion = "1.0.0";
    r.level = 7;
    r.mobile = true;
    r.seed = 0xdeadbeef;
    r.fixedAccumulator = 0.0123456789;
    r.framesBeforePlay = 312;
    r.secondsBeforePlay = 5.2f;
    r.inputBeforePlay.SetKeyHeld(static_cast<int>(engine::KeyCode::S), true);
    r.inputBeforePlay.pointerPosition = {640.0f, 360.0f};
    r.settings = {{"FlightControls_RollEnabled", 1}, {"FlightControls_TiltSensitivity", 4}};
    r.present = {true, false, false, true, true, false, true, true, false, true};
    r.result = {engine::ReplayEnd::Completed, 4200, 3, 3, 88.25f, 0x0123456789abcdefull};
    for (int i = 0; i < 200; ++i) {
        engine::ReplayFrame f;
        f.realDelta = 1.0f / 60.0f + 0.0001f * static_cast<float>(i % 7);
        f.screenWidth = i < 100 ? 844 : 390;
        f.screenHeight = i < 100 ? 390 : 844;
        // W is held for ten frames and released for ten: down at frame 9, up at frame 10, down
        // again at 20.
        f.input.SetKeyHeld(static_cast<int>(engine::KeyCode::W), i % 20 < 10);
        f.input.SetKeyHeld(static_cast<int>(engine::KeyCode::GamepadDPadRight), i > 150);
        f.input.pointerPosition = {400.0f + static_cast<float>(i), 200.5f};
        f.input.pointerDelta = {i % 3 == 0 ? 1.0f : 0.0f, -0.25f};
        f.input.axes[2] = 0.01f * static_cast<float>(i % 50);
        f.input.acceleration = {0.1f * static_cast<float>(i % 5), -0.98f, 0.01f};
        // Each fourth frame has no touch, so empty and filled lists both go through the codec.
        // Frames 1 and 3 carry finger 1, frame 2 finger 0.
        if (i % 4 != 0) {
            engine::Touch t;
            t.fingerId = i % 2;
            t.position = {100.0f + static_cast<float>(i), 50.0f};
            t.deltaPosition = {1.0f, 0.0f};
            t.phase = engine::TouchPhase::Moved;
            f.input.touches.push_back(t);
        }
        // Down comes at frames 0, 25 up to 175 and Up one frame later, with 0 and -1 as second
        // value, so a negative number has to survive too.
        if (i % 25 == 0) f.pointerEvents.push_back({engine::UIPointerEvent::Kind::Down, 0, {123.0f, 45.5f}});
        if (i % 25 == 1) f.pointerEvents.push_back({engine::UIPointerEvent::Kind::Up, -1, {124.0f, 46.0f}});
        r.frames.push_back(f);
    }
    return r;
}

// Decodes bytes that must be refused and returns the complaint. EXPECT is used because gtest's
// ASSERT macros cannot stand in a function that returns a value.
std::string Problem(std::string_view bytes) {
    std::string problem;
    EXPECT_FALSE(ReplayCodec::Decode(bytes, problem).has_value());
    return problem;
}

TEST(ReplayCodecTest, EveryFieldComesBackToTheBit) {
    const Replay written = Sample();
    std::string problem;
    const auto read = ReplayCodec::Decode(ReplayCodec::Encode(written), problem);
    // ASSERT stops the test here, before the next line would dereference an empty optional.
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, written);
}

TEST(ReplayCodecTest, DamagedFilesAreRefusedSayingWhatIsWrong) {
    const std::string good = ReplayCodec::Encode(Sample());
    std::string flipped = good;
    // One flipped bit leaves the length as it was, so the complaint must be about the checksum and
    // not about size.
    flipped[good.size() / 2] ^= 0x10;
    std::string newer = good;
    // Byte 8 takes part in the format version. The expected complaint names the version although
    // the rest of the file is unchanged, and 9 must stay above the version Encode writes.
    newer[8] = 9;
    std::string older = good;
    older[8] = 0;
    const struct {
        // Shown when a row fails; `says` is only a fragment, so the rest of the sentence may be
        // reworded.
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay of this game"},
        {"foreign", "{\"level\": 3, \"score\": 100000}", "not a replay of this game"},
        {"only the header", good.substr(0, 12), "cut short"},
        {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
        {"cut before the checksum", good.substr(0, good.size() - 2), "cut short"},
        {"a byte changed", flipped, "checksum does not match"},
        {"bytes after the end", good + "extra", "after its end"},
        {"a newer format", newer, "made by a newer version of the game"},
        {"an older format", older, "can no longer fly"},
    };
    // The second Problem call runs only when the check fails, because gtest evaluates streamed
    // text only then.
    for (const auto& c : cases)
        EXPECT_NE(Problem(c.bytes).find(c.says), std::string::npos) << c.name << ": " << Problem(c.bytes);
}

// Lies inside a body whose checksum is right: the reader must refuse them, not trust them.
TEST(ReplayCodecTest, AWellSealedBodyThatLiesIsRefused) {
    Replay tooManyFingers = Sample();
    // One touch above the limit is the smallest count that must be refused. Frame 3 already has a
    // touch, and resize fills up with default ones.
    tooManyFingers.frames[3].input.touches.resize(ReplayCodec::kMaxTouches + 1);
    EXPECT_NE(Problem(ReplayCodec::Encode(tooManyFingers)).find("fingers"), std::string::npos);
    // Each lie starts from a new Sample, so the complaint can only stem from the one value
    // changed.
    Replay badLevel = Sample();
    badLevel.level = -4;
    EXPECT_NE(Problem(ReplayCodec::Encode(badLevel)).find("no level number"), std::string::npos);
    Replay badFrame = Sample();
    badFrame.frames[10].realDelta = -1.0f;
    EXPECT_NE(Problem(ReplayCodec::Encode(badFrame)).find("impossible time"), std::string::npos);
}

TEST(ReplayCodecTest, FilesNameThemselvesInEveryProblem) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("replay-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "run.skyreplay").string();
    std::string problem;
    ASSERT_TRUE(ReplayCodec::WriteFile(file, Sample(), problem)) << problem;
    ASSERT_TRUE(ReplayCodec::ReadFile(file, problem)) << problem;

    EXPECT_FALSE(ReplayCodec::ReadFile((dir / "missing.skyreplay").string(), problem));
    EXPECT_NE(problem.find("missing.skyreplay"), std::string::npos) << problem;
    // A folder exists but holds no bytes to read as a file, which is a different failure from a
    // missing path.
    EXPECT_FALSE(ReplayCodec::ReadFile(dir.string(), problem));
    EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;

    const std::string huge = (dir / "huge.skyreplay").string();
    {
        std::ofstream out(huge, std::ios::binary);
        // Seeking past the end and writing one byte makes a file of kMaxBytes + 11 bytes without
        // writing them all. The block closes the stream, so the full size is there before ReadFile
        // looks.
        out.seekp(static_cast<std::streamoff>(ReplayCodec::kMaxBytes) + 10);
        out.put('x');
    }
    EXPECT_FALSE(ReplayCodec::ReadFile(huge, problem));
    EXPECT_NE(problem.find("larger than any replay"), std::string::npos) << problem;
    EXPECT_NE(problem.find("huge.skyreplay"), std::string::npos) << problem;
    std::filesystem::remove_all(dir);
}

}  // namespace
