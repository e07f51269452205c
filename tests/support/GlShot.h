#pragma once

// Pictures of a headless game through the real GL renderer, for tests that look at what a
// player sees. Only where the GL renderer is built.
#if defined(SKYPARCEL_HAVE_GL)

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "platform/ui/UISystem.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
};

class GlShot {
public:
    GlShot(int width, int height)
        : _width(width), _height(height), _context(std::make_unique<engine::HeadlessGlContext>()) {}
    ~GlShot() {
        if (_renderer) _renderer->Shutdown();
    }
    GlShot(const GlShot&) = delete;
    GlShot& operator=(const GlShot&) = delete;

    bool available() const { return _context->ok(); }
    const std::string& unavailableReason() const { return _context->error(); }

    // Draws the next two frames and keeps the last; it is also written as <name>.png to
    // $SKYPARCEL_SHOT_DIR when set (to look at), else to `fallbackDir`. The renderer joins at the
    // first picture, so the frames run before it pay nothing for drawing.
    void Take(engine::Engine& engine, const std::filesystem::path& fallbackDir, const std::string& name,
              bool sizeTheUi = true) {
        if (!_renderer) {
            _renderer = &engine.System<engine::GlRenderer>();
            ASSERT_TRUE(_renderer->ok()) << _renderer->error();
            _renderer->SetViewport(_width, _height);
            if (sizeTheUi) engine::UISystem::Current().SetScreenSize(_width, _height);
        }
        engine.StepFrames(2, 1.0f / 60.0f);
        ASSERT_TRUE(_renderer->ReadPixels(_pixels));
        const char* dir = std::getenv("SKYPARCEL_SHOT_DIR");
        const std::string path = (dir ? std::string(dir) : fallbackDir.string()) + "/" + name + ".png";
        EXPECT_TRUE(_renderer->SavePng(path)) << path;
    }

    // Pixel rows count from the top of the picture.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
    }
    // The mean colour of the rows y0 to y1, from every step-th pixel of each step-th row.
    struct Mean {
        float r = 0, g = 0, b = 0;
    };
    Mean MeanOfRows(int y0, int y1, int step) const {
        Mean mean;
        int n = 0;
        for (int y = y0; y < y1; y += step)
            for (int x = 0; x < _width; x += step) {
                const Rgb p = At(x, y);
                mean.r += static_cast<float>(p.r);
                mean.g += static_cast<float>(p.g);
                mean.b += static_cast<float>(p.b);
                ++n;
            }
        if (n == 0) return mean;
        mean.r /= static_cast<float>(n);
        mean.g /= static_cast<float>(n);
        mean.b /= static_cast<float>(n);
        return mean;
    }
    // Every other pixel of the rectangle that passes the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int count = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) count += test(At(x, y)) ? 1 : 0;
        return count;
    }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    int _width, _height;
    std::unique_ptr<engine::HeadlessGlContext> _context;
    engine::GlRenderer* _renderer = nullptr;
    std::vector<uint8_t> _pixels;
};

}  // namespace testsupport

#endif
