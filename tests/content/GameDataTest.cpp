#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "content/Boot.h"
#include "content/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/InputDevice.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

bool Binds(const engine::InputConfig& config, const std::string& axis) {
    for (const auto& binding : config.axes)
        if (binding.name == axis) return true;
    return false;
}

// A private copy of the shipped content, to break on purpose.
class GameDataTest : public testsupport::EngineTest {
protected:
    // The copy is made anew for every test, so damage done in one cannot reach another or the
    // shipped files.
    GameDataTest() {
        copy = tempDir() / "content";
        fs::copy(gameData().root.folder(), copy, fs::copy_options::recursive);
    }

    // Replaces the first match of the regular expression from; to may use groups such as $1. The
    // file is read whole before it is opened again with trunc, which empties it.
    void Rewrite(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string replaced =
            std::regex_replace(text.str(), std::regex(from), to, std::regex_constants::format_first_only);
        // A pattern that no longer matches would leave the file intact and the test would break
        // nothing. A failed ASSERT returns from this helper only, so the calling test still runs
        // on.
        ASSERT_NE(replaced, text.str()) << from << " not found in " << file;
        std::ofstream(file, std::ios::trunc) << replaced;
    }

    void WriteFile(const fs::path& file, const std::string& text) {
        // The player's config folder does not exist in a fresh temporary folder, and an ofstream
        // does not create missing folders.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Boots from the copy as the programs do, with the given strictness.
    std::unique_ptr<content::Game> BootCopy(bool strict, std::string& error) {
        // The copy is passed as the explicit option, the choice that comes before the environment
        // and the installed folder. On failure the result is null and error says why.
        content::BootSettings settings;
        settings.content.option = copy.string();
        settings.prefsFile = prefsPath();
        settings.strictData = strict;
        return content::Boot(settings, error);
    }

    fs::path copy;
};

TEST_F(GameDataTest, EveryShippedFileLoadsWithoutAProblem) {
    const content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    EXPECT_EQ(data.problems, std::vector<std::string>{});
    EXPECT_NE(data.ads.rewardedAdUnitId, "") << "the ads settings come from the shipped file";
    std::string error;
    EXPECT_TRUE(content::CheckData(data, true, error)) << error;
}

TEST_F(GameDataTest, ABrokenLevelFileFailsAStrictStartAndNamesTheFileAndField) {
    ExpectErrorLines();
    // The target's position loses its third coordinate.
    Rewrite(copy / "levels" / "level_01.json",
            R"(("targets": \[\s*\{\s*"position": \[\s*[-0-9.]+,\s*[-0-9.]+),\s*[-0-9.]+)", "$1");
    const content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    ASSERT_EQ(data.problems.size(), 1u);
    EXPECT_EQ(data.problems[0].rfind((copy / "levels" / "level_01.json").string() + ": ", 0), 0u)
        << "the full path: " << data.problems[0];
    EXPECT_NE(data.problems[0].find("targets[0].position"), std::string::npos) << data.problems[0];

    std::string error;
    EXPECT_EQ(BootCopy(true, error), nullptr);
    EXPECT_NE(error.find("level_01.json"), std::string::npos) << error;

    // A release build logs it and flies the stand-in layout.
    error.clear();
    auto game = BootCopy(false, error);
    ASSERT_NE(game, nullptr) << error;
    EXPECT_TRUE(log().Contains(data.problems[0]));
}

// A pickup of a kind the game does not know (a typo, or a kind from a newer game) is refused
// with the kinds it may be, never built as some default kind.
TEST_F(GameDataTest, AnUnknownPickupTypeInALevelFileIsRefused) {
    ExpectErrorLines();
    Rewrite(copy / "levels" / "level_02.json", R"("type": "star")", R"("type": "ruby")");
    const content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    ASSERT_EQ(data.problems.size(), 1u);
    EXPECT_NE(data.problems[0].find("level_02.json: pickups["), std::string::npos) << data.problems[0];
    EXPECT_NE(data.problems[0].find(R"(.type: expected "star" or "diamond", got "ruby")"), std::string::npos)
        << data.problems[0];
    std::string error;
    EXPECT_EQ(BootCopy(true, error), nullptr) << "a strict start refuses it";
}

// The level count is the shipped files': a new level is its file and nothing else, and a gap
// in the numbering is reported as the missing file it is.
TEST_F(GameDataTest, TheLevelsAreTheNumberedFilesThereAre) {
    ExpectErrorLines();
    const int shipped = testsupport::ShippedLevelCount();
    const fs::path levels = copy / "levels";
    auto name = [](int number) {
        char text[32];
        std::snprintf(text, sizeof text, "level_%02d.json", number);
        return std::string(text);
    };
    fs::copy_file(levels / name(shipped), levels / name(shipped + 1));
    fs::copy_file(levels / name(shipped), levels / "level_7.json");       // not the game's name
    fs::copy_file(levels / name(shipped), levels / (name(1) + ".orig"));  // nor this
    content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    EXPECT_EQ(data.levels.size(), static_cast<size_t>(shipped + 1));
    EXPECT_TRUE(data.problems.empty()) << data.problems[0];

    fs::remove(levels / name(shipped));
    data = content::GameData::Load(content::ContentRoot(copy));
    EXPECT_EQ(data.levels.size(), static_cast<size_t>(shipped + 1));
    ASSERT_EQ(data.problems.size(), 1u);
    EXPECT_NE(data.problems[0].find(name(shipped) + ": not found"), std::string::npos) << data.problems[0];

    // The browser build ships its levels packed, and only so: a packed last level counts too.
    fs::path packed = levels / name(shipped + 1);
    fs::rename(packed, fs::path(packed).replace_extension(".cbor"));
    EXPECT_EQ(content::ContentRoot(copy).LevelCount(), shipped + 1);
}

TEST_F(GameDataTest, AMissingShippedFileNamesThePathTried) {
    ExpectErrorLines();
    fs::remove(copy / "services" / "ads.json");
    fs::remove(copy / "input" / "InputConfig.json");
    const content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    // The problems come in the order of loading, input before services, although the files were
    // removed the other way round.
    ASSERT_EQ(data.problems.size(), 2u);
    EXPECT_EQ(data.problems[0], (copy / "input" / "InputConfig.json").string() +
                                    ": not found; using the built-in input bindings");
    EXPECT_EQ(data.problems[1],
              (copy / "services" / "ads.json").string() + ": not found; using the house ads settings");
}

// The player's own bindings, in their config folder, win over the shipped ones; a broken
// edit of theirs is reported and the game flies with the shipped bindings.
TEST_F(GameDataTest, ThePlayersOwnBindingsOverrideTheShippedOnes) {
    ExpectErrorLines();
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_CONFIG_HOME", (tempDir() / "config").c_str(), 1);
    const fs::path own = tempDir() / "config" / "skyparcel" / "InputConfig.json";

    WriteFile(own, R"({"axes": [{"name": "Jump", "type": "key", "positive": "Space"}]})");
    content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    EXPECT_TRUE(Binds(data.bindings, "Jump"));
    EXPECT_FALSE(Binds(data.bindings, "Roll"));
    EXPECT_TRUE(data.problems.empty());

    WriteFile(own, R"({"axes": [{"name": "Jump", "type": "key", "positive": "NoSuchKey"}]})");
    data = content::GameData::Load(content::ContentRoot(copy));
    EXPECT_TRUE(Binds(data.bindings, "Roll")) << "the shipped bindings stay";
    EXPECT_TRUE(data.problems.empty()) << "a player's file never stops the game";
    bool reported = false;
    for (const std::string& line : log().Texts())
        reported |= line.rfind(own.string() + ": ", 0) == 0 &&
                    line.find("using the shipped input bindings") != std::string::npos;
    EXPECT_TRUE(reported) << "the error names the player's file";

    // A link to a file the player moved, and a loop of links, are said to be so.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "a loop of links" : "a dangling link");
        fs::remove(own);
        fs::remove(own.parent_path() / "other.json");
        if (loop) fs::create_symlink("InputConfig.json", own.parent_path() / "other.json");
        fs::create_symlink(loop ? "other.json" : "moved-away.json", own);
        log().Clear();
        data = content::GameData::Load(content::ContentRoot(copy));
        EXPECT_TRUE(Binds(data.bindings, "Roll"));
        EXPECT_TRUE(
            log().Contains(own.string() + ": a symbolic link that leads to no file (" +
                           (loop ? "Too many levels of symbolic links" : "No such file or directory") +
                           "); using the shipped input bindings"))
            << testing::PrintToString(log().Texts());
    }

    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(GameDataTest, BytesOfADamagedLevelFileReachTheLogEscaped) {
    ExpectErrorLines();
    // A byte that is no UTF-8 and a terminal's escape (ESC [ 2 J clears the screen) in a text.
    Rewrite(copy / "levels" / "level_02.json", R"("name": "[^"]*")", "\"name\": \"\xff\x1b[2J");
    const content::GameData data = content::GameData::Load(content::ContentRoot(copy));
    ASSERT_EQ(data.problems.size(), 1u);
    EXPECT_EQ(data.problems[0].find('\x1b'), std::string::npos) << data.problems[0];
    EXPECT_EQ(data.problems[0].find('\xff'), std::string::npos) << data.problems[0];
    EXPECT_NE(data.problems[0].find("\\xff"), std::string::npos) << data.problems[0];
}

// One row of the choice table. When neither option nor env is set, no folder is named and valid
// has no effect.
struct RootCase {
    const char* name;
    bool option;         // --content names the folder
    bool env;            // SKYPARCEL_CONTENT names the folder
    bool installed;      // the folder lies at <bin>/../share/skyparcel
    bool valid;          // the named folder holds content
    const char* expect;  // "copy", "installed", "source" or "" for a refusal
};

class ContentRootChoice : public GameDataTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(ContentRootChoice, IsTakenInOrderAndNeverFallsThroughFromAnExplicitChoice) {
    const RootCase& c = GetParam();
    const fs::path named = c.valid ? copy : tempDir() / "nothing-here";
    const fs::path prefix = tempDir() / "prefix";
    fs::create_directories(prefix / "share");
    if (c.installed) fs::copy(copy, prefix / "share" / "skyparcel", fs::copy_options::recursive);
    const char* before = std::getenv("SKYPARCEL_CONTENT");
    const std::string saved = before ? before : "";
    if (c.env)
        setenv("SKYPARCEL_CONTENT", named.c_str(), 1);
    else
        unsetenv("SKYPARCEL_CONTENT");

    content::ContentRoot::Choices choices;
    if (c.option) choices.option = named.string();
    choices.programFile = prefix / "bin" / "skyparcel";
    std::string error;
    auto root = content::ContentRoot::Resolve(choices, error);

    if (before)
        setenv("SKYPARCEL_CONTENT", saved.c_str(), 1);
    else
        unsetenv("SKYPARCEL_CONTENT");

    const std::string expect = c.expect;
    if (expect.empty()) {
        ASSERT_FALSE(root.has_value());
        EXPECT_NE(error.find(named.string()), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(root.has_value()) << error;
    if (expect == "copy") {
        EXPECT_EQ(root->folder(), copy);
    } else if (expect == "installed") {
        EXPECT_EQ(root->folder(), (prefix / "share" / "skyparcel").lexically_normal());
    } else if (expect == "source") {
        EXPECT_EQ(root->folder(), gameData().root.folder());
    }
}

// Both bad rows have an installed folder ready to use, so their refusal proves that nothing falls
// through to it. The first column becomes part of the test's name, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Order, ContentRootChoice,
                         ::testing::Values(RootCase{"option", true, false, true, true, "copy"},
                                           RootCase{"env", false, true, true, true, "copy"},
                                           RootCase{"installed", false, false, true, true, "installed"},
                                           RootCase{"source", false, false, false, true, "source"},
                                           RootCase{"badOption", true, false, true, false, ""},
                                           RootCase{"badEnv", false, true, true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
