// What the player is told when progress cannot be kept, and the saves that must never be
// thrown away: a newer version's, one the game may not read, the generation before a damaged
// one; and the ways two games could otherwise end up writing the same save.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/prefs/PrefsTestHelpers.h"

namespace {

using engine::PreferenceStore;
using prefstest::FileWithChecksum;
using prefstest::ReadFile;
using prefstest::WriteFile;
namespace fs = std::filesystem;

// Adds to the temporary folder a fixed save path, a listing of stray files and a way to hand the
// folder over. The id 65534 that receives the folder is the one RunUnprivileged switches to when
// it starts as root, so the two have to change together. Without root the chown fails, its
// assertion still passes, and the child keeps running as the user who made the folder.
class SaveFailureTest : public prefstest::TempDirTest {
protected:
    std::string path() const { return PathIn("prefs.txt"); }
    // Names in the folder other than the save and its lock.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "prefs.txt" && name != "prefs.txt.lock") names.push_back(name);
        }
        return names;
    }
    // The folder handed to the unprivileged user, who then owns it as a player owns theirs.
    void GiveFolderToNobody() { ASSERT_EQ(::chown(dir.c_str(), 65534, 65534) == 0 || geteuid() != 0, true); }
};

TEST_F(SaveFailureTest, SaveOfANewerVersionIsKeptUntouchedAndSavingIsOff) {
    // The checksum is right for this body, so the store has to refuse the file for its version
    // number; a wrong checksum would send the test down the damaged-file path instead.
    const std::string newer = FileWithChecksum(2, "LEVEL0=1\nSOMETHING_NEW=7\n");
    WriteFile(path(), newer);
    // Today's damaged-file handling would move it aside, and three more starts would delete it.
    for (int start = 0; start < PreferenceStore::kKeptBackupsForTest + 2; ++start) {
        PreferenceStore store(path());
        EXPECT_FALSE(store.SavingEnabled());
        EXPECT_EQ(store.SaveProblem(), "the save was made by a newer version of the game");
        EXPECT_TRUE(ErrorLogged(path(), "newer version"));
        // A changed value, a save and a retry are three chances to write. With saving off none of
        // them may reach the file, which the byte comparison after the loop checks.
        store.SetInt("LEVEL1", 1);
        store.Save();
        store.Retry();
    }
    EXPECT_EQ(ReadFile(path()), newer);
    // Others leaves out the save and its lock, so an empty list means that no copy was moved aside
    // and no temporary stayed behind.
    EXPECT_TRUE(Others().empty()) << testing::PrintToString(Others());
}

TEST_F(SaveFailureTest, SaveThatCannotBeReadIsNotTakenForDamaged) {
    {
        // The inner scope ends this store before the child opens its own, so the two do not
        // compete for the lock.
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.Save();
    }
    const std::string saved = ReadFile(path());
    // Mode 0 shuts out even the file's owner, but not root, which is why the store under test runs
    // in the unprivileged child.
    ASSERT_EQ(::chmod(path().c_str(), 0), 0);
    GiveFolderToNobody();
    const std::string file = path();
    EXPECT_TRUE(prefstest::RunUnprivileged([&] {
        engine::LogCapture capture;
        PreferenceStore store(file);
        store.SetInt("LEVEL1", 1);
        store.Save();
        const std::string problem = store.SaveProblem();
        // The child hands back an exit status and nothing else, so a failed expectation in it
        // would not reach the parent's results. The text goes to stderr to show which message came
        // instead.
        std::fprintf(stderr, "problem: %s\n", problem.c_str());
        return !store.SavingEnabled() && problem == "the save cannot be read (no permission)";
    }));
    ::chmod(path().c_str(), 0644);
    EXPECT_EQ(ReadFile(path()), saved) << "left as it is";
    EXPECT_TRUE(FilesStartingWith("prefs.txt.corrupt").empty()) << "not moved aside";
}

TEST_F(SaveFailureTest, UnwritableFolderIsToldAndTheProgressIsWrittenOnceItIsWritable) {
    {
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.Save();
    }
    // Owning the folder lets the child close and reopen it with chmod, which a plain user may do
    // only to what they own. The save and its lock change hands too, since the child's store has
    // to use both.
    GiveFolderToNobody();
    ::chown(path().c_str(), 65534, 65534);
    ::chown((path() + ".lock").c_str(), 65534, 65534);
    const std::string folder = dir.string(), file = path();
    EXPECT_TRUE(prefstest::RunUnprivileged([&] {
        // The store is opened while the folder is still writable, so the failure arises in Save
        // and not at the start.
        PreferenceStore store(file);
        ::chmod(folder.c_str(), 0555);
        store.SetInt("LEVEL0", 2);
        store.Save();
        const std::string whileClosed = store.SaveProblem();
        // A second store reads what is on disk: the failed save must have left the old value 1
        // there, while the new value 2 lives on in the first store's memory.
        const bool kept = PreferenceStore(file).GetInt("LEVEL0") == 1;
        ::chmod(folder.c_str(), 0755);
        // No value is set again before this call, so a 2 on disk afterwards proves that Retry
        // wrote the progress still pending.
        store.Retry();
        std::fprintf(stderr, "while closed: '%s', after: '%s'\n", whileClosed.c_str(),
                     store.SaveProblem().c_str());
        return whileClosed == "the save folder cannot be written (no permission)" && kept &&
               store.SaveProblem().empty() && !store.IsDirty() && PreferenceStore(file).GetInt("LEVEL0") == 2;
    }));
}

TEST_F(SaveFailureTest, FullDiskIsToldAndTheProgressIsWrittenOnceThereIsRoom) {
    const std::string disk = PathIn("disk");
    fs::create_directory(disk);
    // Mounting needs privileges that an ordinary user or a container may lack, so a refusal skips
    // the test rather than failing it.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
    // Unmounts on every way out, including an early return from a failed ASSERT. It is declared
    // before the store and so destroyed after it, and it runs before TearDown removes the folder.
    // MNT_DETACH lets the unmount succeed even if a file there is still open.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string file = disk + "/prefs.txt";
    PreferenceStore store(file);
    store.SetInt("LEVEL0", 1);
    store.Save();
    // The rest of the disk taken by something else.
    const std::string filler = disk + "/filler";
    {
        std::FILE* out = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string block(4096, 'x');
        // Flushing after each block makes a full disk show up inside the loop instead of staying
        // hidden in the stdio buffer. The 64k disk holds 16 blocks of 4096 bytes at most, so the
        // loop ends soon.
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
        }
        std::fclose(out);
    }
    // The key alone is 8192 bytes, two blocks, while the filler stopped when not even one more
    // block would fit, so the new save cannot squeeze into what is left.
    store.SetInt(std::string(8192, 'k'), 1);
    store.Save();
    EXPECT_EQ(store.SaveProblem(), "the disk is full");
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("LEVEL0"), 1) << "the old save is whole";

    fs::remove(filler);
    store.Retry();
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(PreferenceStore(file).GetInt(std::string(8192, 'k')), 1);
}

TEST_F(SaveFailureTest, ReadOnlyDiskIsToldAndTheProgressIsWrittenOnceItIsWritable) {
    // The save seen through a read-only view of its folder: read-only even for root.
    const std::string folder = PathIn("saves"), view = PathIn("view");
    fs::create_directory(folder);
    fs::create_directory(view);
    {
        PreferenceStore store(folder + "/prefs.txt");
        store.SetInt("LEVEL0", 1);
        store.Save();
    }
    // A bind mount ignores the read-only flag when it is first made, so the view is created
    // writable here and made read-only by a remount below. The original folder stays writable
    // throughout.
    if (::mount(folder.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a view of a folder here (" << std::strerror(errno) << ")";
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{view};
    ASSERT_EQ(::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const std::string file = view + "/prefs.txt";
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("LEVEL0"), 1);
    store.SetInt("LEVEL0", 2);
    store.Save();
    EXPECT_EQ(store.SaveProblem(), "the save folder is read-only");
    EXPECT_EQ(PreferenceStore(file).GetInt("LEVEL0"), 1);

    // The same remount without MS_RDONLY makes the view writable again, under the same path the
    // open store is using.
    ASSERT_EQ(::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr), 0)
        << std::strerror(errno);
    store.Retry();
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(PreferenceStore(file).GetInt("LEVEL0"), 2);
}

TEST_F(SaveFailureTest, SecondGameSavesOnceTheFirstHasQuitKeepingBothGamesProgress) {
    // Held by pointer so that the first game can quit in the middle of the test. Both games live
    // in one process, so the lock has to work between two stores, not just between two processes.
    auto first = std::make_unique<PreferenceStore>(path());
    first->SetInt("LEVEL0", 1);
    first->Save();
    PreferenceStore second(path());
    EXPECT_EQ(second.SaveProblem(), "another copy of the game is using the save");
    second.SetInt("LEVEL5", 1);
    second.Save();
    // Saved after the second store was opened, so the second has not seen LEVEL1. If its Retry
    // wrote out what it loaded at the start plus LEVEL5, LEVEL1 would be lost; it has to take in
    // the current file first and lay its own change on top.
    first->SetInt("LEVEL1", 1);
    first->Save();
    first.reset();  // the first game quits

    second.Retry();
    EXPECT_EQ(second.SaveProblem(), "");
    EXPECT_TRUE(second.SavingEnabled());
    PreferenceStore after(path());
    EXPECT_EQ(after.GetInt("LEVEL0"), 1);
    EXPECT_EQ(after.GetInt("LEVEL1"), 1) << "what the first game saved meanwhile is kept";
    EXPECT_EQ(after.GetInt("LEVEL5"), 1) << "and the second game's own progress goes on top";
}

TEST_F(SaveFailureTest, LockThatIsNoFileKeepsSavingOff) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(path() + ".lock"); }},
        {"a link to a file",
         [&] {
             WriteFile(PathIn("elsewhere"), "");
             fs::create_symlink("elsewhere", path() + ".lock");
         }},
        {"a dangling link", [&] { fs::create_symlink("nowhere", path() + ".lock"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, since a link cannot be created where a lock already
        // exists.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        WriteFile(path(), FileWithChecksum(1, "LEVEL0=1\n"));
        c.make();
        // Two games: without a lock either would write.
        PreferenceStore first(path()), second(path());
        for (PreferenceStore* store : {&first, &second}) {
            EXPECT_FALSE(store->SavingEnabled());
            EXPECT_NE(store->SaveProblem().find("lock"), std::string::npos) << store->SaveProblem();
            store->SetInt("LEVEL0", 2);
            store->Save();
        }
        EXPECT_EQ(ReadFile(path()), FileWithChecksum(1, "LEVEL0=1\n"));
    }
}

TEST_F(SaveFailureTest, SaveFolderDeletedMidRunDoesNotLetTwoGamesWrite) {
    const std::string folder = PathIn("save"), file = PathIn("save/prefs.txt");
    PreferenceStore first(file);
    first.SetInt("LEVEL0", 1);
    first.Save();
    // The lock file goes with the folder, so whatever the first store still holds is no longer
    // what a newcomer finds at that path. Before writing, the first store has to notice that the
    // lock there now belongs to the second.
    fs::remove_all(folder);
    PreferenceStore second(file);  // started after: makes the folder and its lock anew
    second.SetInt("LEVEL0", 2);
    second.Save();
    ASSERT_EQ(second.SaveProblem(), "");

    first.SetInt("LEVEL0", 3);
    first.Save();
    EXPECT_EQ(first.SaveProblem(), "another copy of the game is using the save");
    EXPECT_EQ(PreferenceStore(file).GetInt("LEVEL0"), 2) << "the second game's save is not overwritten";
}

TEST_F(SaveFailureTest, SaveNameOfTheLongestTheFileSystemAllowsWorks) {
    // 255 bytes is the usual limit for one name on Linux file systems. Appending ".lock" would
    // make 260 and ".previous" 264, so the store has to shorten the names of its side files.
    const std::string name(255, 'n');
    const std::string file = PathIn(name);
    {
        PreferenceStore store(file);
        store.SetInt("LEVEL0", 1);
        store.Save();
        EXPECT_EQ(store.SaveProblem(), "");
        // The second save matters because it is the one that has an earlier generation to keep,
        // and so needs a further side file.
        store.SetInt("LEVEL0", 2);
        store.Save();
        EXPECT_FALSE(store.IsDirty());
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("LEVEL0"), 2);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_LE(entry.path().filename().string().size(), 255u);
    // An empty text is found in every line, so this asks whether any error at all was logged.
    EXPECT_FALSE(ErrorLogged(""));
}

TEST_F(SaveFailureTest, SaveSwappedForALinkOrAPipeMidRunIsToldNotReplaced) {
    struct Case {
        const char* name;
        std::function<void()> swap;
        // The type expected at the save's path afterwards, showing that the store did not put a
        // regular file there.
        fs::file_type left;
    };
    const std::vector<Case> cases = {
        {"a link", [&] { fs::create_symlink("other.txt", path()); }, fs::file_type::symlink},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path().c_str(), 0600), 0); }, fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        WriteFile(PathIn("other.txt"), "someone else's");
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.Save();
        fs::remove(path());
        c.swap();
        // Drops earlier lines so that the error found below must come from the save after the
        // swap.
        log.Clear();
        store.SetInt("LEVEL0", 2);
        // Opening a pipe that nobody has at the other end normally blocks, so in that case it also
        // matters that this call returns.
        store.Save();
        EXPECT_EQ(store.SaveProblem(), "the save was replaced by something that is not a file");
        EXPECT_TRUE(ErrorLogged(path(), "not a file"));
        // symlink_status looks at the link itself; status would follow it and report on the
        // target.
        EXPECT_EQ(fs::symlink_status(path()).type(), c.left);
        EXPECT_EQ(ReadFile(PathIn("other.txt")), "someone else's");
    }
}

TEST_F(SaveFailureTest, SaveDamagedOutsideTheGameIsBroughtBackFromTheGenerationBefore) {
    {
        PreferenceStore store(path());
        store.SetInt("LEVEL0", 1);
        store.Save();
        // This save turns the first one, with LEVEL0 alone, into the ".previous" generation.
        store.SetInt("LEVEL1", 1);
        store.Save();
    }
    ASSERT_TRUE(fs::exists(path() + ".previous"));
    // The text still lists LEVEL1=1, but with a checksum that does not match it must not be
    // believed, so LEVEL1 reads 0 below.
    WriteFile(path(), "skyparcel-prefs 1 00000000\nLEVEL0=1\nLEVEL1=1\n");  // damaged by hand
    log.Clear();
    PreferenceStore store(path());
    EXPECT_TRUE(ErrorLogged(path(), "restored the previous save"));
    EXPECT_EQ(store.GetInt("LEVEL0"), 1);
    EXPECT_EQ(store.GetInt("LEVEL1"), 0) << "the generation before the last save";
    EXPECT_FALSE(store.IsDirty()) << "written back at once";
    EXPECT_EQ(PreferenceStore(path()).GetInt("LEVEL0"), 1);
    EXPECT_EQ(FilesStartingWith("prefs.txt.corrupt-").size(), 1u) << "the damaged file is kept aside";
}

TEST(LogFileTest, LogOverAFileSizeLimitFailsItsWritesInsteadOfKillingTheGame) {
    const std::string file =
        (fs::temp_directory_path() / ("skyparcel-log-" + std::to_string(getpid()))).string();
    // Runs in the child process that EXPECT_EXIT starts, so the signal setting and the size limit
    // do not touch later tests. By default, passing the limit raises SIGXFSZ and kills the
    // process; exit code 0 shows that the loop was survived.
    auto logPastTheLimit = [&file] {
        // Whatever an earlier test in this process set, the game starts with the default.
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::Log::SetFile(file);
        // The text has 44 characters, so 256 bytes are passed by the sixth line at the latest.
        for (int i = 0; i < 100; ++i) engine::Log::Info("a line of the log that soon passes the limit");
        engine::Log::SetFile("");
        std::_Exit(0);
    };
    EXPECT_EXIT(logPastTheLimit(), testing::ExitedWithCode(0), "");
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace
