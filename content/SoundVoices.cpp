/*
 * Builds mono sample buffers in code, from single tones up to whole tracks. Jingle and Track turn
 * note numbers into tones through NoteHz and hand them to Render, which adds wave times envelope
 * times gain onto what the buffer already holds, so voices can overlap. Render starts phase and
 * noise afresh for each tone, so equal arguments give equal samples. EngineLoop computes its
 * samples directly instead. Sums may pass 1 here; Normalise sets the level when a caller runs it.
 */
#include "content/SoundVoices.h"

#include <algorithm>
#include <cmath>

#include "content/SoundSynth.h"

namespace content::voices {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// `p`: the place in the cycle, from 0 to 1.
float Oscillate(Wave wave, float p, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * kPi * p);
        case Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw:
            return 0.7f * (2.0f * p - 1.0f);
        case Wave::Noise:
            // A xorshift step: the state must not be zero, or it would stay zero for good. The low
            // 16 bits map 0 to -1 and 32768 to 0; `p` plays no part.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise & 0xFFFF) / 32768.0f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double the pitch: 81 gives 880 Hz, 57 gives 220 Hz.
float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// `length` is when the note is let go; the release runs on after it. A zero attack or decay fails
// its test, so neither is divided by.
float Envelope::At(float t, float length) const {
    if (t < 0.0f) return 0.0f;
    float level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    // The fade scales whatever level the note has reached, so letting go early causes no jump.
    // With length 0.2, release 0.1 and sustain 0.6, t = 0.25 gives 0.3.
    if (t > length) level *= std::max(0.0f, 1.0f - (t - length) / release);
    return level;
}

void Render(std::vector<float>& out, const Tone& tone) {
    uint32_t noise = 0x12345u + static_cast<uint32_t>(tone.start * 1000.0f);
    // The start becomes an index into `out`, so it must not be negative.
    const int first = static_cast<int>(tone.start * kRate);
    const int count = static_cast<int>((tone.length + tone.envelope.release) * kRate);
    if (static_cast<int>(out.size()) < first + count) out.resize(static_cast<size_t>(first) + count, 0.0f);
    // Most notes hold their pitch: the glide's power per sample is for the few that slide.
    const bool glides = tone.endHz != tone.startHz;
    const float glide = tone.endHz / tone.startHz;
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hz = tone.startHz;
        // Slides by equal ratios: from 120 to 45 Hz, halfway is about 73.5 Hz, not 82.5. Past
        // `length` the exponent stays at 1, so the release keeps the end pitch.
        if (glides) hz *= std::pow(glide, std::min(1.0f, t / std::max(tone.length, 1e-4f)));
        if (tone.vibratoHz > 0.0f) hz *= 1.0f + tone.vibratoDepth * std::sin(2.0f * kPi * tone.vibratoHz * t);
        // Kept within one cycle rather than floored at every sample.
        phase += hz / kRate;
        // One subtraction is enough only while the pitch stays below the sample rate.
        if (phase >= 1.0f) phase -= 1.0f;
        out[static_cast<size_t>(first) + i] +=
            tone.gain * tone.envelope.At(t, tone.length) * Oscillate(tone.wave, phase, noise);
    }
}

void Soften(std::vector<float>& samples, float cutoffHz) {
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float state = 0.0f;
    for (float& s : samples) {
        state += a * (s - state);
        s = state;
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float highest = 0.0f;
    for (float s : samples) highest = std::max(highest, std::fabs(s));
    // Silence and an empty buffer have no peak to divide by.
    if (highest <= 0.0f) return;
    const float scale = peak / highest;
    for (float& s : samples) s *= scale;
}

std::vector<float> Jingle(const std::vector<int>& notes, float step, Wave wave, float gain) {
    std::vector<float> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        // A rest still keeps its place, since starts come from the index; rests at the end add no
        // samples.
        if (notes[i] < 0) continue;
        Tone tone{wave,
                  NoteHz(notes[i]),
                  NoteHz(notes[i]),
                  static_cast<float>(i) * step,
                  step * 0.9f,
                  gain,
                  {0.005f, 0.08f, 0.5f, 0.12f}};
        Render(out, tone);
    }
    return out;
}

// The engine's hum, made to loop without a seam: every partial and the propeller's beat
// complete whole cycles in the clip. Played faster or slower, it rises and falls with the engine.
std::vector<float> EngineLoop() {
    constexpr int kCycle = 210;          // samples per cycle of the 105 Hz fundamental
    constexpr int kBeat = 4 * kCycle;    // the propeller's throb, a quarter of the fundamental
    // 10080 samples hold 12 throbs and 48 whole cycles. Any new length must stay a multiple of
    // `kBeat`, or the loop clicks.
    constexpr int kLength = 12 * kBeat;  // 0.46 s
    std::vector<float> out(kLength);
    for (int i = 0; i < kLength; ++i) {
        const float cycle = static_cast<float>(i % kCycle) / kCycle;
        const float beat = static_cast<float>(i % kBeat) / kBeat;
        float s = 0.55f * std::sin(2.0f * kPi * cycle) + 0.3f * std::sin(4.0f * kPi * cycle) +
                  0.15f * std::sin(6.0f * kPi * cycle) + 0.1f * (2.0f * cycle - 1.0f);
        s *= 0.75f + 0.25f * std::sin(2.0f * kPi * beat);
        out[static_cast<size_t>(i)] = s;
    }
    return out;
}

std::vector<float> Track(const std::vector<std::vector<int>>& chords, float beat, Wave lead, bool drums) {
    std::vector<float> out;
    const float bar = 4.0f * beat;
    for (size_t c = 0; c < chords.size(); ++c) {
        // Each chord needs at least one note: the bass takes the first, and the arpeggio divides
        // by the count.
        const auto& chord = chords[c];
        const float barStart = static_cast<float>(c) * bar;
        for (int note : chord) {
            Render(out, Tone{Wave::Triangle,
                             NoteHz(note),
                             NoteHz(note),
                             barStart,
                             bar * 0.95f,
                             0.08f,
                             {0.2f, 0.3f, 0.7f, 0.3f}});
        }
        Render(out, Tone{Wave::Sine,
                         NoteHz(chord[0] - 12),
                         NoteHz(chord[0] - 12),
                         barStart,
                         beat * 1.8f,
                         0.25f,
                         {0.01f, 0.2f, 0.6f, 0.1f}});
        Render(out, Tone{Wave::Sine,
                         NoteHz(chord[0] - 12),
                         NoteHz(chord[0] - 12),
                         barStart + 2 * beat,
                         beat * 1.8f,
                         0.22f,
                         {0.01f, 0.2f, 0.6f, 0.1f}});
        for (int i = 0; i < 8; ++i) {
            // Steps through the chord, an octave higher from the fifth note on: three notes play
            // as 0, 1, 2, 0, then 1, 2, 0, 1 raised by 12.
            const int note = chord[static_cast<size_t>(i) % chord.size()] + (i >= 4 ? 12 : 0);
            Render(out, Tone{lead,
                             NoteHz(note),
                             NoteHz(note),
                             barStart + static_cast<float>(i) * beat * 0.5f,
                             beat * 0.4f,
                             0.1f,
                             {0.005f, 0.1f, 0.3f, 0.08f}});
        }
        if (drums) {
            for (int i = 0; i < 4; ++i) {
                const float at = barStart + static_cast<float>(i) * beat;
                Render(out, Tone{Wave::Sine, 120.0f, 45.0f, at, 0.12f, 0.5f, {0.001f, 0.1f, 0.0f, 0.02f}});
                // Noise ignores pitch; equal start and end values just keep the glide off.
                Render(out, Tone{Wave::Noise,
                                 1.0f,
                                 1.0f,
                                 at + beat * 0.5f,
                                 0.04f,
                                 0.12f,
                                 {0.001f, 0.03f, 0.0f, 0.02f}});
            }
        }
    }
    // A loop must end where it began: cut the release tails back to the bar grid.
    out.resize(static_cast<size_t>(static_cast<float>(chords.size()) * bar * kRate), 0.0f);
    Soften(out, 6000.0f);
    return out;
}

}  // namespace content::voices
