#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The order things go in, each step cheaper than the one above: multisampling first (a
// software renderer pays for every sample as for a pixel, and it shows least on a phone's dense
// screen) for the pass that smooths edges afterwards, then the shadows' softness and the
// smoothing. Then the canvas's pixels, before the shadows and the glow: a phone's processor
// pays for every pixel of every pass over the picture, and at one device pixel per page pixel
// the sun's shadows and the glow still show where twice the pixels without them would not. A
// scene of fewer pixels needs fewer texels of shadow. Last the scene's own pixels, the shadows,
// the glow.
constexpr std::array<RenderQuality, 10> kLadder = {{
    {4, true, true, true, true, 1.0f, 2.0, 1024},
    {0, true, true, true, true, 1.0f, 2.0, 1024},
    {0, true, true, false, true, 1.0f, 2.0, 1024},
    {0, false, true, false, true, 1.0f, 2.0, 1024},
    {0, false, true, false, true, 1.0f, 1.0, 1024},
    {0, false, true, false, true, 0.8f, 1.0, 512},
    {0, false, true, false, true, 0.65f, 1.0, 512},
    {0, false, true, false, true, 0.5f, 1.0, 512},
    {0, false, false, false, true, 0.5f, 1.0, 512},
    {0, false, false, false, false, 0.5f, 1.0, 512},
}};

// One per rung of the ladder above, best first.
constexpr std::array<const char*, kLadder.size()> kNames = {{
    "Best",
    "Very high",
    "High",
    "High, sharp edges",
    "Medium",
    "Medium, smaller picture",
    "Low",
    "Lower",
    "Very low, no shadows",
    "Lowest",
}};

// While a rung climbed to is on trial, this long of keeping time makes it the rung.
constexpr double kTrialMs = 4000.0;
constexpr int kSettleFrames = 3;

}  // namespace

int RenderQuality::RungCount() {
    return static_cast<int>(kLadder.size());
}

RenderQuality RenderQuality::Rung(int index) {
    return kLadder[static_cast<size_t>(std::clamp(index, 0, RungCount() - 1))];
}

const char* RenderQuality::Name(int index) {
    return kNames[static_cast<size_t>(std::clamp(index, 0, RungCount() - 1))];
}

int RenderQuality::BestRung(bool multisampling) {
    if (multisampling) return 0;
    // Without samples, asking for them is asking for edges smoothed afterwards.
    const auto drawn = [](int index) {
        RenderQuality q = Rung(index);
        q.postAntialias = q.postAntialias || q.msaaSamples > 0;
        q.msaaSamples = 0;
        return q;
    };
    int best = 0;
    while (best + 1 < RungCount() && drawn(best) == drawn(best + 1)) ++best;
    return best;
}

std::string RenderQuality::Describe(int index, bool softwareGl) {
    const RenderQuality q = Rung(index);
    std::string text = "rung " + std::to_string(std::clamp(index, 0, RungCount() - 1)) + " of " +
                       std::to_string(RungCount()) + ": ";
    text += q.msaaSamples > 0 && !softwareGl       ? std::to_string(q.msaaSamples) + "x multisampling"
            : q.msaaSamples > 0 || q.postAntialias ? "edges smoothed after"
                                                   : "no smoothing";
    text += q.shadows ? (q.softShadows ? ", soft shadows" : ", hard shadows") : ", no shadows";
    if (q.shadows) text += " (" + std::to_string(q.shadowMapSize) + " texels)";
    text += q.bloom ? ", bloom" : ", no bloom";
    text += ", scene at " + std::to_string(std::lround(q.sceneScale * 100.0f)) + " %";
    text += ", " + std::to_string(std::lround(q.pixelRatioCap)) + " pixels per page pixel";
    return text;
}

QualityGovernor::QualityGovernor(const Settings& settings) : _settings(settings) {
    _rung = std::clamp(settings.firstRung, 0, LowestRung());
    for (int rung = 0; rung < 16; ++rung) {
        const bool morePixels =
            rung + 1 < RenderQuality::RungCount() &&
            RenderQuality::Rung(rung).pixelRatioCap > RenderQuality::Rung(rung + 1).pixelRatioCap;
        _waitBeforeTry[rung] = morePixels ? settings.climbToMoreCanvasPixelsAfterMs : settings.climbAfterMs;
    }
}

int QualityGovernor::LowestRung() const {
    const int last = RenderQuality::RungCount() - 1;
    return _settings.lowestRung < 0 ? last : std::min(_settings.lowestRung, last);
}

void QualityGovernor::Pin(int rung) {
    _pinned = rung < 0 ? -1 : std::clamp(rung, 0, RenderQuality::RungCount() - 1);
    if (_pinned >= 0) _rung = _pinned;
    _smoothed = 0.0;
    _slowSince = _keptTimeSince = _trialSince = -1.0;
}

void QualityGovernor::SetBestRung(int rung) {
    _bestRung = std::clamp(rung, 0, LowestRung());
    // Not yet keeping time there: the wait before a try starts with its frames.
    if (_pinned < 0 && _rung < _bestRung) MoveTo(_bestRung, -1.0);
}

void QualityGovernor::MoveTo(int rung, double nowMs) {
    _rung = rung;
    _smoothed = 0.0;
    _slowSince = -1.0;
    _keptTimeSince = nowMs;
    _framesToSettle = kSettleFrames;
}

double QualityGovernor::SlowSpellMs() const {
    // A rung on trial has already shown it may be too much: it goes back at the first spell.
    if (_trialSince >= 0.0) return _settings.shortestSlowForMs;
    const double share = _settings.slowMs / _smoothed;
    return std::clamp(_settings.slowForMs * share * share, _settings.shortestSlowForMs, _settings.slowForMs);
}

bool QualityGovernor::OnFrame(double nowMs, double intervalMs) {
    if (_pinned >= 0 || intervalMs <= 0.0 || intervalMs > 250.0) return false;
    if (_framesToSettle > 0) {
        --_framesToSettle;
        return false;
    }
    _smoothed = _smoothed > 0.0 ? _smoothed + (intervalMs - _smoothed) * 0.05 : intervalMs;
    const bool trialFailed =
        _trialSince >= 0.0 && intervalMs > _settings.missedFrameMs && ++_trialMisses >= 2;

    if (_smoothed > _settings.slowMs || trialFailed) {
        _keptTimeSince = -1.0;
        if (_slowSince < 0.0) _slowSince = nowMs;
        if ((!trialFailed && nowMs - _slowSince < SlowSpellMs()) || _rung >= LowestRung()) return false;
        if (_trialSince >= 0.0) {
            // The rung tried was too much after all: wait twice as long before the next try.
            double& wait = _waitBeforeTry[std::min(_rung, 15)];
            wait = std::min(wait * 2.0, _settings.longestWaitMs);
            _trialSince = -1.0;
        }
        MoveTo(_rung + 1, nowMs);
        return true;
    }
    _slowSince = -1.0;
    if (_smoothed > _settings.keepsTimeMs) {
        _keptTimeSince = -1.0;
        return false;
    }
    if (_keptTimeSince < 0.0) _keptTimeSince = nowMs;
    if (_trialSince >= 0.0 && nowMs - _trialSince >= kTrialMs) _trialSince = -1.0;
    if (_rung <= _bestRung || _trialSince >= 0.0) return false;
    if (nowMs - _keptTimeSince < _waitBeforeTry[std::min(_rung - 1, 15)]) return false;
    MoveTo(_rung - 1, nowMs);
    _trialSince = nowMs;
    _trialMisses = 0;
    return true;
}

}  // namespace engine
