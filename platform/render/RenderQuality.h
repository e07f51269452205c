#pragma once

#include <string>

namespace engine {

// How much a frame spends on looks. Rungs of a ladder, best first: a slow device steps down
// until its frames keep time, and climbs back when they have time to spare.
struct RenderQuality {
    int msaaSamples = 4;
    // Edges smoothed by a pass over the finished picture where the scene has no samples (a
    // software rasteriser smooths this way even when samples are asked for).
    bool postAntialias = true;
    bool shadows = true;
    // Four filtered lookups into the shadow map per pixel instead of one.
    bool softShadows = true;
    bool bloom = true;
    // The share of the frame's width and height the 3-D scene is drawn at (the UI keeps every
    // pixel).
    float sceneScale = 1.0f;
    // Device pixels per page pixel the page's canvas may have at most (browsers only).
    double pixelRatioCap = 2.0;
    // The side of the shadow map, in texels.
    int shadowMapSize = 1024;

    bool operator==(const RenderQuality&) const = default;

    // The rungs, 0 the best: edges smoothed, soft shadows, glow, every pixel.
    static int RungCount();
    static RenderQuality Rung(int index);
    // A short name for the player ("Best" ... "Lowest"), for a rung chosen in the settings.
    static const char* Name(int index);
    // The best rung whose picture differs from the one below it. A renderer that cannot
    // multisample (a software rasteriser smooths edges afterwards instead) draws the top rungs,
    // which differ only in samples, alike: climbing to them would cost frames and show nothing.
    static int BestRung(bool multisampling);
    // "rung 3 of 10: edges smoothed after, hard shadows (1024 texels), bloom, scene at 100 %, 2
    // pixels per page pixel". A software rasteriser smooths afterwards where samples are asked for, and says
    // so.
    static std::string Describe(int index, bool softwareGl = false);
};

// Picks the ladder's rung from the frames' intervals. Intervals that keep running longer than
// slowMs for slowForMs step one rung down; far slower frames step down sooner (the spell shrinks
// with the square of how slow they are, to no less than shortestSlowForMs), so a phone that
// starts at 20 frames a second finds its rung in a few seconds rather than a dozen. Intervals that keep time
// for a while step one rung back up, on trial: a rung that turns out too slow again goes back after the
// shortest spell and is left for twice as long before the next try, so the picture does not pump between two
// rungs. The first frames after a change of rung pay for the change and are not counted.
class QualityGovernor {
public:
    struct Settings {
        // A 60 Hz display's frames come every 16.7 ms: an average above 18 ms is one frame in
        // twelve missed, which a player sees as judder (at 20 ms, frames stuck at 48 a second
        // passed for keeping up).
        double slowMs = 18.0;
        double slowForMs = 1500.0;
        double shortestSlowForMs = 400.0;
        double keepsTimeMs = 17.5;
        // How long frames must keep time before the first try of the rung above: a failed try
        // costs a few frames of judder, so not too often.
        double climbAfterMs = 10000.0;
        // An interval this long is a frame the display showed twice (33 ms at 60 Hz); a rung on
        // trial that misses two goes back at once instead of after a spell of slow frames.
        double missedFrameMs = 25.0;
        // The same, for the rung above that gives the page's canvas more pixels: trying it
        // costs a new canvas (frames lost while the browser makes it) and changes how sharp the
        // UI's text is, so it is tried far less eagerly.
        double climbToMoreCanvasPixelsAfterMs = 30000.0;
        double longestWaitMs = 120000.0;
        int firstRung = 0;
        // The lowest rung it may step down to.
        int lowestRung = -1;  // -1: the ladder's last
    };

    QualityGovernor() : QualityGovernor(Settings{}) {}
    explicit QualityGovernor(const Settings& settings);

    // One frame, `intervalMs` after the one before it, at `nowMs` on any steady clock. Returns
    // true when the rung changed. Gaps of more than 250 ms are pauses, not slow frames.
    bool OnFrame(double nowMs, double intervalMs);
    int rung() const { return _rung; }
    // Holds a rung (or lets go with -1): for benchmarks that measure one rung.
    void Pin(int rung);
    // The best rung it may climb to (see RenderQuality::BestRung); a rung above moves down to it.
    void SetBestRung(int rung);
    double smoothedMs() const { return _smoothed; }

private:
    void MoveTo(int rung, double nowMs);
    double SlowSpellMs() const;
    int LowestRung() const;

    Settings _settings;
    int _rung = 0;
    int _bestRung = 0;
    // Frames after a change of rung that do not count: the change itself (new targets, shader
    // variants, a new canvas) makes them slow, and they say nothing of the rung.
    int _framesToSettle = 0;
    int _pinned = -1;
    double _smoothed = 0.0;
    double _slowSince = -1.0;
    double _keptTimeSince = -1.0;
    // Per rung, how long frames must keep time below it before it is tried again.
    double _waitBeforeTry[16] = {};
    // Set while a rung climbed to is on trial: when the trial started, and the frames it missed.
    double _trialSince = -1.0;
    int _trialMisses = 0;
};

}  // namespace engine
