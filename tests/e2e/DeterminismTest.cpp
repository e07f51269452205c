// The same level, seed and keys give the same flight in every build: after a scripted flight the
// hash of every object's pose must equal the one recorded in transform_hashes.txt (made by running
// this test with SKYPARCEL_RECORD_HASHES=1). A difference means something in the game depends on
// more than its inputs: the order of a hashed container, an uninitialised value, the build's math.
// The same flight compiled to WebAssembly is compared with the same file (scripts/wasm-determinism.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/DeterminismFlight.h"
#include "tests/support/EngineFixture.h"

namespace {

const std::filesystem::path kHashFile =
    std::filesystem::path(__FILE__).parent_path() / "transform_hashes.txt";

class DeterminismTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeterminismTest, AScriptedFlightEndsInTheRecordedPoses) {
    const int level = GetParam();
    std::string problem;
    // SKYPARCEL_TRACE_HASHES prints the hash every 30 frames, to find where two builds part.
    const auto trace = std::getenv("SKYPARCEL_TRACE_HASHES") ? e2e::Trace::Hashes : e2e::Trace::Off;
    const std::string hash = e2e::FlyScriptedLevel(engine(), gameData(), level, trace, problem);
    ASSERT_FALSE(hash.empty()) << problem;

    if (std::getenv("SKYPARCEL_RECORD_HASHES")) {
        auto hashes = e2e::ReadHashes(kHashFile);
        hashes[level] = hash;
        ASSERT_TRUE(e2e::WriteHashes(kHashFile, hashes)) << "cannot write " << kHashFile;
        return;
    }
    const auto hashes = e2e::ReadHashes(kHashFile);
    const auto recorded = hashes.find(level);
    ASSERT_NE(recorded, hashes.end()) << "no hash recorded for level " << level << " in " << kHashFile;
    EXPECT_EQ(hash, recorded->second);
}

INSTANTIATE_TEST_SUITE_P(Levels, DeterminismTest, ::testing::ValuesIn(e2e::kFlightLevels));

}  // namespace
