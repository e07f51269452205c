// skyparcel_font_bake FONT.ttf (--cpp OUT.cpp | --atlas OUT.atlas)...
// Bakes the UI font's distance atlas once, when the game is built, so that no start spends its
// time on it: as a C++ source compiled into the game, or as an atlas file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/FontAtlasBaker.h"

namespace {

// Written beside the target and renamed over it, so an interrupted build never leaves half a file.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

int Usage() {
    std::fprintf(stderr, "usage: skyparcel_font_bake FONT.ttf (--cpp OUT.cpp | --atlas OUT.atlas)...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) return Usage();
    const std::string fontPath = argv[1];
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skyparcel_font_bake: cannot open %s\n", fontPath.c_str());
        return 1;
    }
    const std::vector<uint8_t> ttf(std::istreambuf_iterator<char>(in), {});
    std::string error;
    const auto atlas = tools::BakeFontAtlas(ttf, error);
    if (!atlas) {
        std::fprintf(stderr, "skyparcel_font_bake: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = atlas->Serialize();
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], out = argv[i + 1];
        bool written = false;
        if (option == "--cpp") {
            const std::string source =
                tools::AtlasSource(bytes, std::filesystem::path(fontPath).filename().string());
            written = WriteFile(out, source.data(), source.size());
        } else if (option == "--atlas") {
            written = WriteFile(out, bytes.data(), bytes.size());
        } else {
            return Usage();
        }
        if (!written) {
            std::fprintf(stderr, "skyparcel_font_bake: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    std::printf("skyparcel_font_bake: %zu glyphs, %zu kerning pairs, %ux%u atlas in %zu bytes\n",
                atlas->glyphs.size(), atlas->kerning.size(), atlas->width, atlas->height, bytes.size());
    return 0;
}
