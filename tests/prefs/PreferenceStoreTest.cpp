/*
 * Exercises the file behind the preferences from loading to saving, including damaged files,
 * crashes, links and folders that refuse writes. Most tests build a store, set values and save,
 * then build a second store on the same path to see what really reached the disk. The inner blocks
 * matter: a live store holds its save, and another one opened meanwhile can read but not write.
 * IsDirty tells whether a save succeeded, and the fixture's log shows what was reported. Several
 * tests also inspect the folder, since temporary files and moved-aside copies are part of the
 * behaviour.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "tests/prefs/PrefsTestHelpers.h"

namespace {

using engine::PreferenceStore;
using prefstest::FileWithChecksum;
using prefstest::ReadFile;
using prefstest::WriteFile;
namespace fs = std::filesystem;

class PreferenceStoreTest : public prefstest::TempDirTest {
protected:
    std::string path() const { return PathIn("prefs.txt"); }
    // The plain temporary name. Real writes may add a suffix to it, so tests that look for
    // leftovers search by prefix instead.
    std::string tmpPath() const { return path() + ".tmp"; }
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    PreferenceStore store(path());
    EXPECT_EQ(store.Path(), path());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, ReadingAnAbsentKeyReturnsTheDefaultAndCreatesNothing) {
    PreferenceStore store(path());
    EXPECT_EQ(store.GetInt("LEVEL3"), 0);
    EXPECT_EQ(store.GetInt("LEVEL3", 42), 42);
    EXPECT_FALSE(store.HasKey("LEVEL3"));
    EXPECT_FALSE(store.IsDirty());
    // Reading left the store clean, so Save has nothing to write and must not leave an empty file
    // behind.
    store.Save();
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(PreferenceStoreTest, WrittenValuesSurviveFlushAndReload) {
    {
        PreferenceStore store(path());
        store.SetInt("TUTORIAL", 1);
        store.SetInt("LEVEL_SCORE0", 900);
        store.SetInt("LEVEL_SCORE0", 450);  // a later write replaces, even a lower one
        EXPECT_TRUE(store.HasKey("TUTORIAL"));
        EXPECT_EQ(store.GetInt("LEVEL_SCORE0", 7), 450);
        EXPECT_TRUE(store.IsDirty());
        store.Save();
        EXPECT_FALSE(store.IsDirty());
        // A finished save renames its temporary file over the real one, so none may remain.
        EXPECT_FALSE(fs::exists(tmpPath()));
    }
    PreferenceStore reloaded(path());
    EXPECT_EQ(reloaded.GetInt("TUTORIAL"), 1);
    EXPECT_EQ(reloaded.GetInt("LEVEL_SCORE0"), 450);
    EXPECT_FALSE(reloaded.HasKey("LEVEL_SCORE1"));
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, SettingTheStoredValueAgainLeavesTheStoreClean) {
    PreferenceStore store(path());
    store.SetInt("REVIEW", 1);
    store.Save();
    store.SetInt("REVIEW", 1);
    // Dirty means that a value differs from what was there before, not that SetInt was called;
    // this spares a write for each repeated setting.
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("REVIEW", 0);
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, FileIsVersionedChecksummedAndIndependentOfWriteOrder) {
    std::string other = PathIn("other.txt");
    {
        PreferenceStore a(path());
        a.SetInt("b", 2);
        // The two stores get the same entries in the orders b, a, c and c, a, b. Both files must
        // come out sorted by key and therefore identical.
        a.SetInt("a", 1);
        a.SetInt("c", 3);
        a.Save();
        PreferenceStore b(other);
        b.SetInt("c", 3);
        b.SetInt("a", 1);
        b.SetInt("b", 2);
        b.Save();
    }
    std::string text = ReadFile(path());
    EXPECT_EQ(text, ReadFile(other));
    // The checksum is the ordinary CRC-32 of everything after the first line.
    std::string body = text.substr(text.find('\n') + 1);
    EXPECT_EQ(text, FileWithChecksum(1, body));
    EXPECT_EQ(body, "a=1\nb=2\nc=3\n");
}

TEST_F(PreferenceStoreTest, CreatesMissingParentFolders) {
    std::string nested = PathIn("deep/er/prefs.txt");
    {
        PreferenceStore store(nested);
        store.SetInt("k", 5);
        store.Save();
        EXPECT_FALSE(store.IsDirty());
    }
    EXPECT_EQ(PreferenceStore(nested).GetInt("k"), 5);
}

TEST_F(PreferenceStoreTest, KeysOfAnyCharactersRoundTripWithoutColliding) {
    const std::vector<std::string> keys = {
        "",
        " ",
        "with space",
        "trailing space ",
        "=",
        "a=b",
        "=5\nINJECTED",
        "line\nbreak",
        "\r\n",
        "\t",
        std::string("nul\0inside", 10),
        std::string(1, '\0'),
        "\\",
        "\\x41",  // must not turn into "A"
        "A",
        "\\\\",
        "\x7f",
        "ключ",
        "日本語",
        "\xff\xfe",  // not valid UTF-8, still a key
        "#comment-like",
    };
    {
        PreferenceStore store(path());
        // Each key gets its own number, so two keys that collapse into one are noticed: the key
        // spelled \x41 expects 113 and A expects 114. Since all the numbers are 100 or more, the
        // default of -1 below can only mean a lost key.
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        store.Save();
        ASSERT_FALSE(store.IsDirty());
    }
    PreferenceStore reloaded(path());
    EXPECT_TRUE(log.Lines().empty());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(reloaded.HasKey(keys[i]));
        EXPECT_EQ(reloaded.GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // Every entry stays on its own line, whatever its key holds.
    std::string text = ReadFile(path());
    // The extra line is the header: 21 keys make 22 line ends. A raw line break inside a key would
    // raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(keys.size()) + 1);
}

TEST_F(PreferenceStoreTest, ExtremeAndNegativeValuesRoundTrip) {
    const std::vector<std::pair<std::string, int>> values = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"minus one", -1}, {"zero", 0}, {"stars", 3}, {"neg", -123456},
    };
    {
        PreferenceStore store(path());
        for (const auto& [key, value] : values) store.SetInt(key, value);
        store.Save();
    }
    PreferenceStore reloaded(path());
    // The default of 99 is not among the values, so a key that was lost cannot pass by accident.
    for (const auto& [key, value] : values) EXPECT_EQ(reloaded.GetInt(key, 99), value) << key;
}

TEST_F(PreferenceStoreTest, CrashBetweenTemporaryWriteAndRenameKeepsTheOldValues) {
    {
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.SetInt("LEVEL_STAR0", 2);
        store.Save();
    }
    const std::string before = ReadFile(path());
    {
        PreferenceStore store(path());
        store.SetInt("LEVEL_STAR0", 3);
        store.SetInt("LEVEL1", 1);
        // Does only the first half of a save: the new content goes to the temporary file, and the
        // rename that would make it the real one is left out.
        ASSERT_TRUE(store.WriteTemporaryFileForTest());
        const auto temporaries = FilesStartingWith("prefs.txt.tmp");
        ASSERT_EQ(temporaries.size(), 1u);
        EXPECT_NE(ReadFile(temporaries[0].string()), before);
        EXPECT_EQ(ReadFile(path()), before);
        // The process dies here: no rename, nothing else saved.
    }
    // Opening the path again must give the last completed save, so the star count is 2 and not 3,
    // and must clear the leftover temporary file. It also shows that destroying the previous store
    // did not write its pending values.
    PreferenceStore next(path());
    EXPECT_EQ(next.GetInt("LEVEL0"), 1);
    EXPECT_EQ(next.GetInt("LEVEL_STAR0"), 2);
    EXPECT_FALSE(next.HasKey("LEVEL1"));
    EXPECT_TRUE(FilesStartingWith("prefs.txt.tmp").empty());
    EXPECT_TRUE(log.Lines().empty());

    next.SetInt("LEVEL1", 1);
    next.Save();
    EXPECT_TRUE(FilesStartingWith("prefs.txt.tmp").empty());
}

TEST_F(PreferenceStoreTest, StaleTemporaryFileIsIgnoredAndRemoved) {
    struct Case {
        const char* name;
        bool realFileExists;
        std::string tmpContent;
    };
    // In the last case both files are well formed but disagree: the real one says kept=1 and the
    // temporary one kept=9. Reading 1 shows that a leftover is never taken for the save, even with
    // a correct checksum.
    const std::vector<Case> cases = {
        {"garbage beside no file", false, "\x01\x02 half written"},
        {"valid-looking beside no file", false, FileWithChecksum(1, "ghost=1\n")},
        {"valid-looking beside a real file", true, FileWithChecksum(1, "ghost=1\nkept=9\n")},
    };
    // The old fixed name and the per-write names of crashed games are all leftovers.
    const std::vector<std::string> leftovers = {tmpPath(), tmpPath() + "-4242-0123456789abcdef",
                                                tmpPath() + "-17-ffffffff00000000"};
    // Belongs to a store with another file name, so the cleanup for prefs.txt has to leave it
    // alone.
    WriteFile(PathIn("other.txt.tmp-1-00"), "another store's");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path());
        if (c.realFileExists) WriteFile(path(), FileWithChecksum(1, "kept=1\n"));
        for (const auto& leftover : leftovers) WriteFile(leftover, c.tmpContent);
        log.Clear();

        PreferenceStore store(path());
        EXPECT_FALSE(store.HasKey("ghost"));
        EXPECT_EQ(store.GetInt("kept"), c.realFileExists ? 1 : 0);
        EXPECT_TRUE(FilesStartingWith("prefs.txt.tmp").empty());
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_TRUE(fs::exists(PathIn("other.txt.tmp-1-00")));
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideWithAnErrorAndDefaultsAreUsed) {
    std::string valid;
    {
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.SetInt("LEVEL_SCORE0", 1234);
        store.Save();
        valid = ReadFile(path());
    }
    std::string flipped = valid;
    // Turns the score 1234 into 9234. The line still parses, so only the checksum can reveal the
    // change.
    flipped[flipped.find("1234")] = '9';

    struct Case {
        const char* name;
        std::string content;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"bad checksum", flipped, "checksum"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16), "header"},
        {"truncated", valid.substr(0, valid.size() / 2), "checksum"},
        {"truncated inside the header", valid.substr(0, 20), "header"},
        {"empty", "", "header"},
        {"unknown version", FileWithChecksum(0, "LEVEL0=1\n"), "version 0"},
        {"no separator", FileWithChecksum(1, "LEVEL0 1\n"), "line 2"},
        {"value not a number", FileWithChecksum(1, "a=1\nLEVEL0=yes\n"), "line 3"},
        {"value beyond 32 bits", FileWithChecksum(1, "LEVEL0=2147483648\n"), "line 2"},
        {"bad escape", FileWithChecksum(1, "LEV\\qEL0=1\n"), "line 2"},
        {"unterminated last line", FileWithChecksum(1, "LEVEL0=1"), "unterminated"},
        {"repeated key", FileWithChecksum(1, "a=1\na=2\n"), "repeats"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy set aside in the previous round, so that the count of exactly one below
        // belongs to this case.
        for (const auto& old : FilesStartingWith("prefs.txt.corrupt-")) fs::remove(old);
        WriteFile(path(), c.content);
        log.Clear();

        PreferenceStore store(path());
        EXPECT_FALSE(store.HasKey("LEVEL0"));
        EXPECT_EQ(store.GetInt("LEVEL_SCORE0"), 0);
        // Falling back to defaults is not a change, so nothing is written until a value is set.
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(ErrorLogged(path(), c.problem)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_FALSE(fs::exists(path()));
        auto aside = FilesStartingWith("prefs.txt.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must match byte for byte, so that moving the file aside loses nothing of what
        // the player had.
        EXPECT_EQ(ReadFile(aside[0].string()), c.content);

        // The store works normally afterwards.
        store.SetInt("LEVEL0", 1);
        store.Save();
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(PreferenceStore(path()).GetInt("LEVEL0"), 1);
    }
}

TEST_F(PreferenceStoreTest, OnlyTheNewestDamagedCopiesAreKept) {
    // Three more than the limit, so junk 0, junk 1 and junk 2 must be dropped and the rest kept.
    const int damaged = PreferenceStore::kKeptBackupsForTest + 3;
    for (int i = 0; i < damaged; ++i) {
        WriteFile(path(), "junk " + std::to_string(i));
        // Construction alone moves the damaged file aside, which frees the path for the next
        // round.
        PreferenceStore store(path());
        EXPECT_FALSE(fs::exists(path()));
    }
    // Several in the same second each get a name of their own; the oldest are dropped.
    std::vector<std::string> kept;
    // Compared by content, because the names of the copies do not tell this test which round wrote
    // them.
    for (const auto& file : FilesStartingWith("prefs.txt.corrupt-")) kept.push_back(ReadFile(file.string()));
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> newest;
    for (int i = damaged - PreferenceStore::kKeptBackupsForTest; i < damaged; ++i)
        newest.push_back("junk " + std::to_string(i));
    EXPECT_EQ(kept, newest);
}

TEST_F(PreferenceStoreTest, PathThatIsNoRegularFileIsNeitherRenamedNorWritten) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
    };
    // In each case something other than a regular file stands at the path. Opening a pipe for
    // reading normally waits for a writer, so a store that simply opened it could hang at startup.
    // In the last case prefs.txt and loop.b point at each other, so the path never resolves.
    const std::vector<Case> cases = {
        {"a folder with a file in it",
         [&] {
             fs::create_directory(path());
             WriteFile(PathIn("prefs.txt/keep.me"), "mine");
         },
         "is a folder"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path().c_str(), 0600), 0); }, "is a pipe"},
        {"a loop of links",
         [&] {
             fs::create_symlink("loop.b", path());
             fs::create_symlink("prefs.txt", PathIn("loop.b"));
         },
         "too many symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases. For a symbolic link remove_all deletes the link itself
        // and does not follow it, so the loop does no harm here.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        c.make();
        log.Clear();

        PreferenceStore store(path());
        EXPECT_TRUE(ErrorLogged(path(), c.problem));
        EXPECT_TRUE(ErrorLogged(path(), "saving is off"));
        EXPECT_FALSE(store.SavingEnabled());
        store.SetInt("LEVEL0", 1);
        store.Save();
        // With saving off, Save leaves the value pending instead of pretending that it was stored.
        EXPECT_TRUE(store.IsDirty());

        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_TRUE(std::all_of(names.begin(), names.end(),
                                [](const std::string& n) { return n == "prefs.txt" || n == "loop.b"; }))
            << "nothing renamed or created beside it: " << testing::PrintToString(names);
        std::error_code ec;
        // The overload with an error code is needed for the loop of links, where the other one
        // would throw. Only the folder case goes on to check that its content survived.
        if (fs::is_directory(path(), ec)) {
            EXPECT_EQ(ReadFile(PathIn("prefs.txt/keep.me")), "mine");
        }
    }
}

TEST_F(PreferenceStoreTest, LinkedSaveIsWrittenThroughToItsTarget) {
    // A player keeping the save in a synced folder: prefs.txt -> link.txt -> synced/prefs.txt.
    fs::create_directory(PathIn("synced"));
    const std::string target = PathIn("synced/prefs.txt");
    fs::create_symlink("link.txt", path());
    fs::create_symlink("synced/prefs.txt", PathIn("link.txt"));
    // The first round finds no target, reads 0 and writes 1, which creates the file through both
    // links. The second reads that 1 back and replaces it with 2.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "target missing" : "target present");
        {
            PreferenceStore store(path());
            EXPECT_EQ(store.GetInt("LEVEL0"), round - 1);
            store.SetInt("LEVEL0", round);
            store.Save();
            EXPECT_FALSE(store.IsDirty());
        }
        // A rename onto prefs.txt itself would replace the link with a plain file and cut off the
        // synced folder, so the links have to be resolved before writing.
        EXPECT_TRUE(fs::is_symlink(path()));
        EXPECT_TRUE(fs::is_symlink(PathIn("link.txt")));
        EXPECT_NE(ReadFile(target).find("LEVEL0=" + std::to_string(round)), std::string::npos);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, SecondGameOnTheSameSaveReadsItButNeverWrites) {
    PreferenceStore first(path());
    first.SetInt("LEVEL0", 1);
    first.Save();
    // From here the first store has one saved value, one pending value and a temporary file on
    // disk, which are the things a second game could spoil.
    first.SetInt("LEVEL1", 1);
    ASSERT_TRUE(first.WriteTemporaryFileForTest());  // a save of the first game, half done
    const std::string saved = ReadFile(path());
    {
        // Opened while the first store is still alive. It must report the conflict and load the
        // saved values, yet its own Save must change nothing.
        PreferenceStore second(path());
        EXPECT_TRUE(ErrorLogged(path(), "in use by another running game"));
        EXPECT_FALSE(second.SavingEnabled());
        EXPECT_EQ(second.GetInt("LEVEL0"), 1);
        second.SetInt("LEVEL0", 7);
        second.Save();
        // Opening a store normally clears leftover temporaries, but here the file is part of a
        // save in progress and removing it would break the first game's rename.
        EXPECT_EQ(FilesStartingWith("prefs.txt.tmp").size(), 1u) << "the first game's temporary stays";
    }
    EXPECT_EQ(ReadFile(path()), saved);
    log.Clear();
    // The first store still owns the save after the second has come and gone, so it can finish
    // without a complaint.
    first.Save();
    EXPECT_FALSE(first.IsDirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, FileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    const std::string file = path();
    // Meant to run in a child process only: it lowers a limit for the whole process and ends by
    // exiting. Passing the soft limit raises SIGXFSZ, which kills a process by default. If the
    // signal is ignored, the write fails with the error File too large, and that is what the store
    // has to report.
    auto saveUnderALimit = [&file] {
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture capture;
        PreferenceStore store(file);
        // The key alone is 200 bytes, well over the limit of 64, so the file cannot fit.
        store.SetInt(std::string(200, 'k'), 1);
        store.Save();
        const bool reported = capture.Lines().size() == 1 &&
                              capture.Lines()[0].text.find("File too large") != std::string::npos;
        // The exit code carries the result to the parent: 0 only if the value is still pending and
        // exactly one line was logged. _Exit skips the exit handlers, so nothing else tries to
        // save under the limit.
        std::_Exit(store.IsDirty() && reported ? 0 : 1);
    };
    EXPECT_EXIT(saveUnderALimit(), testing::ExitedWithCode(0), "");
}

TEST_F(PreferenceStoreTest, FailedWriteIsLoggedAndStaysDirtyUntilItSucceeds) {
    // A plain file where a parent folder should be blocks every write, even for root.
    WriteFile(PathIn("blocker"), "not a folder");
    std::string blocked = PathIn("blocker/prefs.txt");
    PreferenceStore store(blocked);
    EXPECT_TRUE(log.Lines().empty());  // nothing can be there, so nothing is damaged
    store.SetInt("FlightControls_RollEnabled", 1);
    store.Save();
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(ErrorLogged("Could not save preferences", blocked));

    // Besides the log line, the store keeps a readable reason for the failure, which must be
    // cleared once a save works.
    EXPECT_EQ(store.SaveProblem(), "a file stands where the save folder should be");

    fs::remove(PathIn("blocker"));
    log.Clear();
    // Saves the value still pending from the failed attempt, with no new SetInt. With the blocker
    // gone, the missing folder can be created.
    store.Retry();
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_FALSE(ErrorLogged(""));
    EXPECT_EQ(PreferenceStore(blocked).GetInt("FlightControls_RollEnabled"), 1);
}

TEST_F(PreferenceStoreTest, ReadOnlyFolderIsLoggedAndStaysDirty) {
    {
        // Creates the save and its lock file first, while the folder can still be written to.
        PreferenceStore store(path());
        store.SetInt("k", 1);
        store.Save();
    }
    // Root writes through any mode: the save is tried by an unprivileged user instead.
    fs::permissions(
        dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    ::chmod(path().c_str(), 0666);
    ::chmod((path() + ".lock").c_str(), 0666);
    const std::string file = path();
    // The file itself is opened to all users, so only the folder stands in the way: making a
    // temporary file and renaming it both need write permission there. The child must see the
    // failure logged, its value 2 still pending, and the old value 1 untouched on disk.
    EXPECT_TRUE(prefstest::RunUnprivileged([&file] {
        engine::LogCapture capture;
        PreferenceStore store(file);
        store.SetInt("k", 2);
        store.Save();
        bool logged = false;
        for (const auto& line : capture.Lines())
            logged = logged || line.text.find("Could not save preferences to '" + file) != std::string::npos;
        return store.IsDirty() && logged && PreferenceStore(file).GetInt("k") == 1;
    }));
}

}  // namespace
