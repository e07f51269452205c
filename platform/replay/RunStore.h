#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/replay/Replay.h"

namespace engine {

// Where the aeroplane was, game seconds after PLAY: what a ghost flies, kept beside a best run
// so racing it needs no second flight.
struct PathSample {
    float seconds = 0.0f;
    Vector3 position;
    Quaternion rotation;
    bool operator==(const PathSample&) const = default;
};

// A run kept with the saved progress: the recording and the path it flew.
struct KeptRun {
    Replay replay;
    std::vector<PathSample> path;
};

// The player's runs, kept in a folder beside the saved progress: the best run of each level
// (best by score, then by the shorter time) with its path, and the last run of any level. Each
// is one file replaced whole (written beside, synced, renamed over), so a kill at any moment
// leaves the old run or the new one, never a damaged one; a file that is damaged anyway is moved
// aside with an error in the log and counts as none.
class RunStore {
public:
    explicit RunStore(std::string folder) : _folder(std::move(folder)) {}
    // The folder beside a preference file.
    static std::string FolderBeside(const std::string& prefsFile);

    const std::string& folder() const { return _folder; }
    std::string BestFile(int level) const;
    std::string LastFile() const;

    std::optional<KeptRun> Best(int level) const;
    // Keeps the run as the level's best when it is a completed run better than the one kept.
    // True when it was kept; false (with `problem` empty) when the kept one is as good, or with
    // the reason when writing failed.
    bool OfferBest(const KeptRun& run, std::string& problem) const;
    static bool Better(const ReplayResult& candidate, const ReplayResult& kept);

    std::optional<Replay> Last() const;
    bool KeepLast(const Replay& run, std::string& problem) const;

    // A best run's file: the replay file with the path after it, sealed by its own checksum.
    static std::string EncodeKept(const KeptRun& run);
    static std::optional<KeptRun> DecodeKept(std::string_view bytes, std::string& problem);

private:
    bool WriteWhole(const std::string& file, const std::string& bytes, std::string& problem) const;
    std::optional<std::string> ReadWhole(const std::string& file) const;

    std::string _folder;
};

}  // namespace engine
