/*
 * Checks key rebinding on a default InputConfig, with no engine or device running. Bind changes
 * one of the listed places and reports through clash which other place held the key; KeyAt then
 * reads the places back. A refused bind must leave the config as it was, and a saved config must
 * load as an equal one.
 */
#include "platform/input/InputRebinding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::BindingPlace;
using engine::InputConfig;
using engine::InputRebinding;
using engine::KeyCode;

// Climb, dive, and climb's alternative: the places a player changes in these cases.
const std::vector<BindingPlace> kPlaces = {
    {"Pitch", false, false}, {"Pitch", true, false}, {"Pitch", false, true}};

struct BindCase {
    const char* name;
    size_t place;
    KeyCode key;
    KeyCode climb, dive, climbAlt;
    // Index into kPlaces of the place that lost the key to this bind, or empty when no other
    // listed place held it.
    std::optional<size_t> clashWith;
};

class InputRebindingCases : public ::testing::TestWithParam<BindCase> {};

// By default climb is on S, dive on W and the alternative on DownArrow. Giving W to climb must
// hand S to dive and report place 1, so both keys stay in use; giving W to dive again changes
// nothing and reports no clash.
TEST_P(InputRebindingCases, BindsAndSwapsOnAClash) {
    const BindCase& c = GetParam();
    InputConfig config = InputConfig::Defaults();
    std::optional<InputRebinding::Clash> clash;
    ASSERT_TRUE(InputRebinding::Bind(config, kPlaces, c.place, c.key, clash));
    EXPECT_EQ(InputRebinding::KeyAt(config, kPlaces[0]), c.climb);
    EXPECT_EQ(InputRebinding::KeyAt(config, kPlaces[1]), c.dive);
    EXPECT_EQ(InputRebinding::KeyAt(config, kPlaces[2]), c.climbAlt);
    // A mismatch has to end the test here, because the next step dereferences c.clashWith.
    ASSERT_EQ(clash.has_value(), c.clashWith.has_value());
    if (clash) {
        EXPECT_EQ(clash->place, *c.clashWith);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pitch, InputRebindingCases,
    ::testing::Values(
        BindCase{"FreeKey", 0, KeyCode::I, KeyCode::I, KeyCode::W, KeyCode::DownArrow, {}},
        BindCase{"TakenFromDive", 0, KeyCode::W, KeyCode::W, KeyCode::S, KeyCode::DownArrow, 1u},
        BindCase{"TakenFromItsOwnAlternative", 2, KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::S, 0u},
        BindCase{"TheSameKeyAgain", 1, KeyCode::W, KeyCode::S, KeyCode::W, KeyCode::DownArrow, {}},
        BindCase{"AGamepadButton", 2, KeyCode::GamepadY, KeyCode::S, KeyCode::W, KeyCode::GamepadY, {}}),
    [](const auto& info) { return info.param.name; });

TEST(InputRebindingTest, OnlyKeyAxesTakeKeys) {
    InputConfig config = InputConfig::Defaults();
    std::optional<InputRebinding::Clash> clash;
    EXPECT_FALSE(InputRebinding::Bind(config, {{"Mouse X", true, false}}, 0, KeyCode::K, clash));
    EXPECT_FALSE(InputRebinding::Bind(config, {{"NoSuchAxis", true, false}}, 0, KeyCode::K, clash));
    EXPECT_EQ(config, InputConfig::Defaults());
    EXPECT_EQ(InputRebinding::KeyAt(config, {"NoSuchAxis", true, false}), KeyCode::None);
}

TEST(InputRebindingTest, SavedBindingsReadBackAndAFailedSaveSaysWhy) {
    // The process id keeps runs that share the temp directory out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("skyparcel-rebind-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    InputConfig config = InputConfig::Defaults();
    std::optional<InputRebinding::Clash> clash;
    ASSERT_TRUE(InputRebinding::Bind(config, kPlaces, 0, KeyCode::I, clash));
    // Neither folder level exists after remove_all, so Save must create both before it can write.
    const auto file = folder / "skyparcel" / "InputConfig.json";
    std::string problem;
    ASSERT_TRUE(InputRebinding::Save(config, file.string(), problem)) << problem;
    EXPECT_EQ(InputConfig::Load(file.string()), config);

    // A file where the folder should be: nothing is written, and the reason is given.
    std::ofstream(folder / "blocked") << "not a folder";
    EXPECT_FALSE(InputRebinding::Save(config, (folder / "blocked" / "InputConfig.json").string(), problem));
    EXPECT_FALSE(problem.empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
