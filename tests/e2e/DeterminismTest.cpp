// The same level, seed and keys give the same flight in every build: after a scripted flight the
// hash of every object's pose must equal the one recorded in transform_hashes.txt (made by running
// this test with SKYPARCEL_RECORD_HASHES=1). A difference means something in the game depends on
// more than its inputs: the order of a hashed container, an uninitialised value, the build's math.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::KeyCode;

const std::filesystem::path kHashFile =
    std::filesystem::path(__FILE__).parent_path() / "transform_hashes.txt";

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(float value) {
        if (value == 0.0f) value = 0.0f;  // -0 and +0 are the same pose
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Add(&bits, sizeof bits);
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

void AddTree(const engine::Transform& transform, Fnv1a& hash) {
    const std::string& name = transform.gameObject().name;
    hash.Add(name.data(), name.size());
    for (float v : {transform.localPosition().x, transform.localPosition().y, transform.localPosition().z,
                    transform.localRotation().x, transform.localRotation().y, transform.localRotation().z,
                    transform.localRotation().w, transform.localScale().x, transform.localScale().y,
                    transform.localScale().z})
        hash.Add(v);
    for (int i = 0; i < transform.childCount(); ++i) AddTree(*transform.GetChild(i), hash);
}

std::map<int, std::string> RecordedHashes() {
    std::map<int, std::string> hashes;
    std::ifstream in(kHashFile);
    int level;
    std::string hash;
    while (in >> level >> hash) hashes[level] = hash;
    return hashes;
}

class DeterminismTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    // Ten seconds of a player's keys: climb, bank both ways, brake, yaw.
    void FlyTheScript() {
        auto& device = engine().System<engine::InputDevice>();
        // SKYPARCEL_TRACE_HASHES prints the hash every 30 frames, to find where two builds part.
        const bool trace = std::getenv("SKYPARCEL_TRACE_HASHES") != nullptr;
        const struct {
            int from, to;
            KeyCode key;
        } script[] = {{30, 200, KeyCode::S},      {120, 260, KeyCode::D}, {260, 400, KeyCode::A},
                      {300, 340, KeyCode::Space}, {380, 480, KeyCode::E}, {450, 600, KeyCode::W}};
        for (int frame = 0; frame < 600; ++frame) {
            for (const auto& step : script) {
                if (frame == step.from) device.SetKey(step.key, true);
                if (frame == step.to) device.SetKey(step.key, false);
            }
            if (trace && frame % 30 == 0) std::printf("frame %d: %s\n", frame, PoseHash().c_str());
            StepFrames(1);
        }
    }
    std::string PoseHash() {
        Fnv1a hash;
        for (engine::Scene* scene : engine().LoadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects()) AddTree(root->transform(), hash);
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
        return text;
    }
};

TEST_P(DeterminismTest, AScriptedFlightEndsInTheRecordedPoses) {
    const int level = GetParam();
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    StartGame();
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    ASSERT_EQ(MainManager::Instance()->iCurrentLevel, level);
    // The aeroplane waits on its platform until the player presses play.
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    FlyTheScript();
    const std::string hash = PoseHash();

    if (std::getenv("SKYPARCEL_RECORD_HASHES")) {
        auto hashes = RecordedHashes();
        hashes[level] = hash;
        std::ofstream out(kHashFile);
        for (const auto& [recordedLevel, recorded] : hashes) out << recordedLevel << " " << recorded << "\n";
        return;
    }
    const auto hashes = RecordedHashes();
    const auto recorded = hashes.find(level);
    ASSERT_NE(recorded, hashes.end()) << "no hash recorded for level " << level << " in " << kHashFile;
    EXPECT_EQ(hash, recorded->second);
}

INSTANTIATE_TEST_SUITE_P(Levels, DeterminismTest, ::testing::Values(0, 8, 17));

}  // namespace
