/*
 * Checks how input bindings are read from JSON, both directly through InputConfig::Parse, which
 * returns an optional config and fills a list of errors, and through the device's LoadConfig,
 * which takes a path, logs what went wrong and installs bindings. Tests of the second kind write a
 * file into the temporary directory, load it, then look at the log, the installed config and the
 * axes or buttons that result. A file with a problem is not used in part: the built-in bindings
 * replace it as a whole, and a table of broken files checks this row by row together with the
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "tests/input/InputTestHelpers.h"

namespace {

using engine::Input;
using engine::InputConfig;
using engine::KeyCode;

class InputConfigTest : public inputtest::InputTest {
protected:
    // The stream is a temporary, so the text is flushed and the file closed at the end of that
    // statement, before a caller can pass the path to LoadConfig.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (tempDir() / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // Matches only the start of a line, so a table row can give the stable part of a message, such
    // as "not valid JSON: ", and leave out the parser's own details after it. The level must match
    // too.
    bool HasLineStartingWith(engine::LogLevel level, const std::string& prefix) {
        for (const auto& line : log().Lines()) {
            if (line.level == level && line.text.starts_with(prefix)) return true;
        }
        return false;
    }
};

// The shipped JSON and InputConfig::Defaults() state the same bindings twice, so a change to one
// has to be made in the other. The comparison is made after parsing, which leaves the layout of
// the file free.
TEST_F(InputConfigTest, ShippedFileHoldsTheBuiltInBindings) {
    // Three steps up from this source file: tests/input, then tests, then the root that holds
    // content.
    const auto shipped = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                         "content/input/InputConfig.json";
    std::ifstream file(shipped);
    ASSERT_TRUE(file) << shipped;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> errors;
    const auto parsed = InputConfig::Parse(text, "InputConfig.json", errors);
    // Checked before the result, so that a failed parse prints its messages before the next
    // assertion ends the test.
    EXPECT_EQ(errors, std::vector<std::string>{});
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(*parsed == InputConfig::Defaults());
}

TEST_F(InputConfigTest, WrittenBindingsReadBackTheSame) {
    InputConfig config = InputConfig::Defaults();
    // The indices need at least nine built-in entries, and entry 0 must be a key entry because the
    // parser rejects altNegative on the other types. 0.25 is exact in binary, so the equality
    // below does not hang on decimal rounding.
    config.axes[1].invert = true;
    config.axes[0].altNegative = KeyCode::LeftArrow;
    config.axes[8].sensitivity = 0.25f;
    std::vector<std::string> errors;
    const auto parsed = InputConfig::Parse(config.ToJson(), "written", errors);
    ASSERT_TRUE(parsed.has_value()) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(*parsed == config);
}

TEST_F(InputConfigTest, PlayerFileReplacesTheBindings) {
    const std::string path = Write("mine.json", R"({"axes": [
        {"name": "Roll", "type": "key", "negative": "j", "positive": "l", "sensitivity": 6},
        {"name": "Cancel", "type": "key", "positive": "Backspace"}]})");
    // The key names in this file are lower case for "j" and "l", yet must bind the same codes as
    // KeyCode::L.
    device().LoadConfig(path);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    Press(KeyCode::L);
    Press(KeyCode::D);
    // Sensitivity 6 moves 6/60 = 0.1 per frame, so five frames give 0.5. D is held as well and
    // must add nothing.
    StepFrames(5);
    EXPECT_NEAR(Input::GetAxis("Roll"), 0.5f, 1e-4f);
    Release(KeyCode::L);
    // D stays down during this second. If the built-in Roll keys had been merged with the file
    // instead of replaced, the axis would not come to rest at zero.
    StepFrames(60);
    EXPECT_EQ(Input::GetAxis("Roll"), 0.0f) << "D is no longer bound";
    Press(KeyCode::Backspace);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

TEST_F(InputConfigTest, MissingFileGivesTheBuiltInBindings) {
    const std::string path = (tempDir() / "absent.json").string();
    // The fixture has already installed the defaults. Emptying the bindings first means that the
    // comparison below can only succeed if LoadConfig puts them back.
    Bind(InputConfig{});
    device().LoadConfig(path);
    EXPECT_TRUE(device().namedInputs().config() == InputConfig::Defaults());
    EXPECT_TRUE(log().Contains(path + ": not found, using the built-in input bindings"));
    // A missing file is a normal case: it is mentioned in the log, but not at error level.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// One row of the table: the content of a file and the start of the error it must produce.
struct BadFile {
    std::string text;
    std::string problem;  // what the error line says after "<path>: "
};

// Builds a valid file with the given number of entries, putting a comma before each one but the
// first. They all share the name "Roll", which is allowed, so the limit counts entries and not
// distinct names.
std::string ManyKeyAxes(size_t count) {
    std::string text = R"({"axes": [)";
    for (size_t i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"name": "Roll", "type": "key", "positive": "D"})";
    return text + "]}";
}

class BrokenConfigFile : public InputConfigTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BrokenConfigFile, NamesFileAndFieldAndFallsBack) {
    const std::string path = Write("InputConfig.json", GetParam().text);
    // Without this the defaults from the fixture would still be in place, and the fallback check
    // below would pass even if LoadConfig installed nothing.
    Bind(InputConfig{});
    device().LoadConfig(path);
    EXPECT_TRUE(HasLineStartingWith(engine::LogLevel::Error, path + ": " + GetParam().problem))
        << "got: " << (Errors().empty() ? "(no error)" : Errors().front());
    EXPECT_TRUE(log().Contains(path + ": using the built-in input bindings"));
    EXPECT_TRUE(device().namedInputs().config() == InputConfig::Defaults());
    // Goes beyond comparing the config: the fallback bindings must also answer to a key press.
    Press(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
}

// Each problem starts with the path to the field, with entries counted from zero, so a fault in
// the second entry reads "axes[1]". The misspelt "Spcae" and "sensitivty" are what their rows test
// and must stay. The nesting row puts 40 lists inside an object, past the limit of 32. The last
// row spells out 128 and 129, so it has to change along with kMaxAxes.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenConfigFile,
    ::testing::Values(
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "gravity": "fast"}]})",
                "axes[0].gravity: expected a number"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "Spcae"}]})",
                "axes[0].positive: unknown key \"Spcae\""},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "altNegative": 4}]})",
                "axes[0].altNegative: expected a key name (a string)"},
        BadFile{R"({"axes": [{"name": "Roll", "positive": "D"}]})", "axes[0].type: missing"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "mouse"}]})",
                "axes[0].type: expected \"key\", \"pointer\" or \"joystick\""},
        BadFile{R"({"axes": [{"type": "key", "positive": "D"}]})", "axes[0].name: missing"},
        BadFile{R"({"axes": [{"name": "", "type": "key", "positive": "D"}]})",
                "axes[0].name: expected a non-empty string"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key"}]})",
                "axes[0]: a key axis needs at least one of positive, negative, altPositive, altNegative"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "joystick", "axis": "LeftStickX", "deadZone": 1.5}]})",
                "axes[0].deadZone: must be at least 0 and less than 1"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D"},
                             {"name": "Yaw", "type": "key", "positive": "E", "sensitivity": -2}]})",
                "axes[1].sensitivity: must be at least 0"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "joystick"}]})", "axes[0].axis: missing"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "joystick", "axis": "LeftStickZ"}]})",
                "axes[0].axis: unknown gamepad axis \"LeftStickZ\""},
        BadFile{R"({"axes": [{"name": "Mouse X", "type": "pointer", "axis": "Z"}]})",
                "axes[0].axis: expected \"X\" or \"Y\" for pointer movement"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "sensitivty": 3}]})",
                "axes[0].sensitivty: unknown field"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "snap": "yes"}]})",
                "axes[0].snap: expected true or false"},
        BadFile{R"({"axes": [7]})", "axes[0]: expected an object"},
        BadFile{R"({"axes": {"name": "Roll"}})", "axes: expected a list"},
        BadFile{R"({"axis": []})", "axis: unknown field"}, BadFile{R"({})", "axes: missing"},
        BadFile{R"([1, 2])", "expected an object with an \"axes\" list at the top level"},
        BadFile{R"({"axes": [)", "not valid JSON: parse error at line 1"}, BadFile{"", "not valid JSON: "},
        BadFile{R"({"axes": 1e400})", "not valid JSON: number overflow parsing '1e400'"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "gravity": 1e400}]})",
                "not valid JSON: number overflow parsing '1e400'"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "positive": "A"}]})",
                "the key \"positive\" appears twice in one object"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "joystick", "axis": "LeftStickX", "positive": "D"}]})",
                "axes[0].positive: only key entries have keys"},
        BadFile{R"({"axes": [{"name": "Mouse X", "type": "pointer", "axis": "X", "altNegative": "A"}]})",
                "axes[0].altNegative: only key entries have keys"},
        BadFile{R"({"axes": [{"name": "Roll", "type": "key", "positive": "D", "axis": "LeftStickX"}]})",
                "axes[0].axis: only joystick and pointer entries have an axis"},
        BadFile{std::string(R"({"axes": )") + std::string(40, '[') + std::string(40, ']') + "}",
                "nested deeper than 32 levels"},
        BadFile{ManyKeyAxes(InputConfig::kMaxAxes + 1), "axes: at most 128 entries, got 129"}));

// Parsing carries on after a bad entry, so one load reports the faults of both entries, in file
// order. The exact comparison also shows that the notice about falling back is not logged as an
// error.
TEST_F(InputConfigTest, EveryProblemOfAFileIsReported) {
    const std::string path = Write("two.json", R"({"axes": [
        {"name": "Roll", "type": "key", "positive": "D", "gravity": "fast"},
        {"name": "Yaw", "type": "key", "positive": "Nope"}]})");
    device().LoadConfig(path);
    EXPECT_EQ(Errors(), (std::vector<std::string>{path + ": axes[0].gravity: expected a number",
                                                  path + ": axes[1].positive: unknown key \"Nope\""}));
}

// The limit is inclusive: 128 entries load here, while the table above rejects 129.
TEST_F(InputConfigTest, AFileAtTheLimitOfEntriesLoads) {
    std::vector<std::string> errors;
    const auto parsed = InputConfig::Parse(ManyKeyAxes(InputConfig::kMaxAxes), "many", errors);
    ASSERT_TRUE(parsed.has_value()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(parsed->axes.size(), InputConfig::kMaxAxes);
}

// A path that exists but is not a file counts as an error, unlike a missing file. Problem and
// fallback share a single line here.
TEST_F(InputConfigTest, UnreadablePathIsReportedNotFatal) {
    const std::string path = tempDir().string();  // a directory
    device().LoadConfig(path);
    EXPECT_EQ(Errors(), std::vector<std::string>{path + ": not a file, using the built-in input bindings"});
    EXPECT_TRUE(device().namedInputs().config() == InputConfig::Defaults());
}

}  // namespace
