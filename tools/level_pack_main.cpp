// skyparcel_level_pack OUT_FOLDER LEVEL.json...
// Packs each level file for the browser build: the same document, read by the game's own strict
// JSON reader, written as CBOR (OUT_FOLDER/level_NN.cbor). A browser spends most of a level's
// reading on the text and its numbers; the packed form skips that, and the game checks what it
// reads from it with every rule it applies to the JSON.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/DataFile.h"

namespace {

// Written beside the target and renamed over it, so an interrupted build never leaves half a file.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skyparcel_level_pack OUT_FOLDER LEVEL.json...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        const engine::FileText file = engine::ReadRegularFile(source.string());
        if (file.status != engine::FileStatus::Ok) {
            std::fprintf(stderr, "%s: %s\n", source.string().c_str(), file.problem.c_str());
            return 1;
        }
        std::string problem;
        const auto document = engine::ParseJson(file.text, problem);
        if (!document) {
            std::fprintf(stderr, "%s: %s\n", source.string().c_str(), problem.c_str());
            return 1;
        }
        const std::filesystem::path packed = folder / source.filename().replace_extension(".cbor");
        if (!WriteFile(packed, nlohmann::json::to_cbor(*document))) {
            std::fprintf(stderr, "%s: cannot write\n", packed.string().c_str());
            return 1;
        }
    }
    return 0;
}
