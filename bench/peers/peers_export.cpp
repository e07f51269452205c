// Writes every peer benchmark case as JSON (case-N.json in the given folder) for the node
// benchmark of our wasm physics against Rapier and Jolt. Needs no peer engine itself.
//   peers_export DIR [--level=N]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/peers/Cases.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [--level=N]\n", argv[0]);
        return 2;
    }
    int level = 18;
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "--level=", 8) == 0) level = std::atoi(argv[i] + 8);
    try {
        auto cases = peers::MakeCases(level);
        for (size_t i = 0; i < cases.size(); ++i) {
            std::string path = std::string(argv[1]) + "/case-" + std::to_string(i + 1) + ".json";
            std::ofstream out(path, std::ios::binary);
            out << peers::CaseJson(cases[i]);
            if (!out) throw std::runtime_error("cannot write " + path);
        }
        std::printf("wrote %zu cases to %s\n", cases.size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peers_export: %s\n", e.what());
        return 1;
    }
    return 0;
}
