/*
 * Keeps the best run of a level and the last run flown as files in one folder. A best run is a
 * container of its own, with the encoded replay, the sampled path and a checksum over both; the
 * last run is a plain replay file. OfferBest loads the kept run through Best, weighs the two with
 * Better and writes only a winner. Reading and writing go through ReadWhole and WriteWhole, which
 * open a SaveFile for the one call.
 */
#include "platform/replay/RunStore.h"

#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/SaveFile.h"
#include "platform/replay/ReplayCodec.h"

namespace engine {
namespace {

constexpr char kKeptMagic[8] = {'S', 'K', 'Y', 'B', 'E', 'S', 'T', '\x1a'};
// Ten hours at sixty samples a second would be more than any run.
constexpr std::uint32_t kMaxSamples = 60u * 60u * 60u * 10u;

// Lowest byte first, the order in which GetU32 puts them together again.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutF32(std::string& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}
// Does not check bounds: the caller makes sure that four bytes follow `at`. Without the unsigned
// char cast a byte of 0x80 or more could turn negative and set all the bits above it.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}
float GetF32(std::string_view bytes, std::size_t at) {
    const std::uint32_t bits = GetU32(bytes, at);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

// "/data/save/prefs" gives "/data/save/replays"; a bare file name gives "replays" in the working
// directory.
std::string RunStore::FolderBeside(const std::string& prefsFile) {
    return (std::filesystem::path(prefsFile).parent_path() / "replays").string();
}

// Levels count from 0 in the code and from 1 in file names: level 0 is kept in
// best-level-1.skybest.
std::string RunStore::BestFile(int level) const {
    return (std::filesystem::path(_folder) / ("best-level-" + std::to_string(level + 1) + ".skybest"))
        .string();
}

std::string RunStore::LastFile() const {
    return (std::filesystem::path(_folder) / "last-run.skyreplay").string();
}

// Magic, replay length, replay, sample count, samples, checksum. DecodeKept relies on this order
// and on 32 bytes a sample, so the two change together.
std::string RunStore::EncodeKept(const KeptRun& run) {
    const std::string replay = ReplayCodec::Encode(run.replay);
    std::string out(kKeptMagic, sizeof kKeptMagic);
    PutU32(out, static_cast<std::uint32_t>(replay.size()));
    out += replay;
    PutU32(out, static_cast<std::uint32_t>(run.path.size()));
    for (const PathSample& s : run.path) {
        for (float v : {s.seconds, s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y,
                        s.rotation.z, s.rotation.w})
            PutF32(out, v);
    }
    PutU32(out, ReplayCodec::Crc32(out));
    return out;
}

std::optional<KeptRun> RunStore::DecodeKept(std::string_view bytes, std::string& problem) {
    // Twelve bytes are the two counts and the checksum. This minimum of 20 also keeps the
    // subtractions below from wrapping.
    if (bytes.size() < sizeof kKeptMagic + 12 ||
        std::memcmp(bytes.data(), kKeptMagic, sizeof kKeptMagic) != 0) {
        problem = "it is not a kept run of this game";
        return std::nullopt;
    }
    if (GetU32(bytes, bytes.size() - 4) != ReplayCodec::Crc32(bytes.substr(0, bytes.size() - 4))) {
        problem = "its checksum does not match its content";
        return std::nullopt;
    }
    std::size_t at = sizeof kKeptMagic;
    const std::uint32_t replayBytes = GetU32(bytes, at);
    at += 4;
    // The 8 leaves room for the sample count and the checksum: in a file of 100 bytes `at` is 12
    // here, so the replay may take up to 80.
    if (replayBytes > bytes.size() - at - 8) {
        problem = "it ends inside its recording";
        return std::nullopt;
    }
    KeptRun run;
    std::string why;
    auto replay = ReplayCodec::Decode(bytes.substr(at, replayBytes), why);
    if (!replay) {
        problem = "its recording: " + why;
        return std::nullopt;
    }
    run.replay = std::move(*replay);
    at += replayBytes;
    const std::uint32_t samples = GetU32(bytes, at);
    at += 4;
    // The samples must fill the space before the checksum exactly, 96 bytes for three of them,
    // which keeps the reads below in bounds. The product is taken in size_t after the count is
    // limited.
    if (samples > kMaxSamples || static_cast<std::size_t>(samples) * 32 != bytes.size() - at - 4) {
        problem = "its path does not fill it";
        return std::nullopt;
    }
    run.path.resize(samples);
    for (PathSample& s : run.path) {
        float v[8];
        for (float& f : v) {
            f = GetF32(bytes, at);
            at += 4;
        }
        s = PathSample{v[0], {v[1], v[2], v[3]}, Quaternion(v[4], v[5], v[6], v[7])};
    }
    return run;
}

// Makes the folder on first use; one that exists already is no error.
bool RunStore::WriteWhole(const std::string& file, const std::string& bytes, std::string& problem) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        problem = "cannot make " + _folder + ": " + error.message();
        return false;
    }
    SaveFile save(file);
    if (!save.writable()) {
        problem = file + " is held by another running game";
        return false;
    }
    return save.Write(bytes, problem);
}

// A missing file is normal and stays silent, while any other trouble is logged. The caller gets
// nothing in both cases.
std::optional<std::string> RunStore::ReadWhole(const std::string& file) const {
    SaveFile save(file);
    FileText text = save.Read();
    if (text.status == FileStatus::Missing) return std::nullopt;
    if (text.status != FileStatus::Ok) {
        Log::Error("replay " + file + ": " + text.problem);
        return std::nullopt;
    }
    return std::move(text.text);
}

// Gives nothing when no run is kept, when the file does not decode or when it holds a run of
// another level. In the last two cases the file is moved aside if possible, which keeps it for
// inspection and frees the name for the next best run; otherwise it stays and is reported again
// next time.
std::optional<KeptRun> RunStore::Best(int level) const {
    const std::string file = BestFile(level);
    const auto bytes = ReadWhole(file);
    if (!bytes) return std::nullopt;
    std::string problem;
    auto run = DecodeKept(*bytes, problem);
    if (!run || run->replay.level != level) {
        if (run) problem = "it is a run of level " + std::to_string(run->replay.level + 1);
        SaveFile save(file);
        std::string aside, moveProblem;
        if (save.writable() && save.MoveAside("damaged", aside, moveProblem))
            Log::Error("best run " + file + ": " + problem + "; moved aside to " + aside);
        else
            Log::Error("best run " + file + ": " + problem);
        return std::nullopt;
    }
    return run;
}

// A completed run beats one that was not, then the higher score wins, then the shorter time. A
// full tie is not better, so the kept run stays.
bool RunStore::Better(const ReplayResult& candidate, const ReplayResult& kept) {
    if (candidate.end != ReplayEnd::Completed) return false;
    if (kept.end != ReplayEnd::Completed) return true;
    if (candidate.score != kept.score) return candidate.score > kept.score;
    return candidate.seconds < kept.seconds;
}

// False with an empty `problem` means the run was not good enough; false with a text means that
// writing failed. Best is asked first, so a damaged file is dealt with even when the offered run
// was not completed.
bool RunStore::OfferBest(const KeptRun& run, std::string& problem) const {
    problem.clear();
    const auto kept = Best(run.replay.level);
    if (run.replay.result.end != ReplayEnd::Completed ||
        (kept && !Better(run.replay.result, kept->replay.result)))
        return false;
    return WriteWhole(BestFile(run.replay.level), EncodeKept(run), problem);
}

// Unlike in Best, a file that does not decode is only logged and stays where it is until KeepLast
// replaces it.
std::optional<Replay> RunStore::Last() const {
    const std::string file = LastFile();
    const auto bytes = ReadWhole(file);
    if (!bytes) return std::nullopt;
    std::string problem;
    auto replay = ReplayCodec::Decode(*bytes, problem);
    if (!replay) Log::Error("replay " + file + ": " + problem);
    return replay;
}

// Takes a run however it ended, and replaces the one before.
bool RunStore::KeepLast(const Replay& run, std::string& problem) const {
    return WriteWhole(LastFile(), ReplayCodec::Encode(run), problem);
}

}  // namespace engine
