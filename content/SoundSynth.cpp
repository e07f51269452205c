/*
 * Synthesises sounds and music as float samples, with no audio files read. Make picks a recipe by
 * name, and most recipes describe notes as Tones that Render adds into one growing buffer,
 * sometimes through Jingle or Track; the engine hum is computed directly. Soften then dulls
 * whatever has been mixed so far, and Normalise sets the final peak, so gains inside a recipe only
 * balance its voices against each other. Get wraps the samples in a clip and keeps it in a map
 * shared with IsMade, which MakeOneAhead uses to find the next sound still to be made.
 */
#include "content/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// `p`: the place in the cycle, from 0 to 1.
float Oscillate(Wave wave, float p, uint32_t& noise) {
    // Results stay within -1 to 1. Square and saw are scaled down because their strong harmonics
    // sound louder than a sine of equal peak.
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * kPi * p);
        case Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Triangle:
            // Starts at the peak: p = 0 gives 1, p = 0.5 gives -1. The envelope's attack hides
            // that jump from silence.
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw:
            return 0.7f * (2.0f * p - 1.0f);
        case Wave::Noise:
            // Xorshift steps, which carry the state from one sample to the next through the
            // reference. The state must not be zero, since zero would shift to zero for good.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The low 16 bits become a value from -1 to just under 1.
            return static_cast<float>(noise & 0xFFFF) / 32768.0f - 1.0f;
    }
    return 0.0f;
}

// Equal temperament: note 69 is 440 Hz and 12 notes double the pitch, so 60 gives about 261.6 Hz
// and 81 gives 880 Hz.
float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Times are in seconds and sustain is a level from 0 to 1. The `length` passed to At is when the
// note is let go, so the sound lasts for length plus release.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
    float At(float t, float length) const {
        if (t < 0.0f) return 0.0f;
        float level;
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            // Falls in a straight line from 1 to sustain: with sustain 0.6, halfway through the
            // decay gives 0.8.
            level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
        } else {
            level = sustain;
        }
        // The release scales whatever level the stages above give, so a note let go during its
        // attack or decay still fades to zero. With length 0.2 and release 0.1, t = 0.25 halves
        // the level.
        if (t > length) level *= std::max(0.0f, 1.0f - (t - length) / release);
        return level;
    }
};

// A voice: a tone whose pitch may glide, shaped by an envelope, mixed into a buffer.
struct Tone {
    // Recipes fill these fields by position, so reordering them or inserting one would silently
    // change the sounds.
    Wave wave = Wave::Sine;
    // Equal values hold the pitch. startHz must not be zero, as Render divides by it; noise
    // ignores pitch, so its recipes pass 1 for both.
    float startHz = 440.0f, endHz = 440.0f;
    // Seconds from the start of the buffer; the release comes on top of length.
    float start = 0.0f, length = 0.2f;
    float gain = 0.5f;
    Envelope envelope;
    // The depth is a fraction of the pitch: 0.08 swings it 8% either way, vibratoHz times a
    // second. A rate of zero turns vibrato off.
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;
};

// Adds the tone to what is already in the buffer, so voices may overlap and be rendered in any
// order. The buffer grows with silence to fit the release and never shrinks here.
void Render(std::vector<float>& out, const Tone& tone) {
    // Seeded from the start time in milliseconds: noise bursts at different times differ, yet a
    // sound comes out the same on every run.
    uint32_t noise = 0x12345u + static_cast<uint32_t>(tone.start * 1000.0f);
    const int first = static_cast<int>(tone.start * kRate);
    const int count = static_cast<int>((tone.length + tone.envelope.release) * kRate);
    if (static_cast<int>(out.size()) < first + count) out.resize(static_cast<size_t>(first + count), 0.0f);
    // Most notes hold their pitch: the glide's power per sample is for the few that slide.
    const bool glides = tone.endHz != tone.startHz;
    // The glide multiplies the pitch by equal ratios in equal times, as the ear hears it: 1400 to
    // 900 Hz passes about 1122 Hz halfway, not 1150. It arrives at `length` and holds through the
    // release.
    const float glide = tone.endHz / tone.startHz;
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hz = tone.startHz;
        // The small floor keeps a tone of zero length from dividing by zero.
        if (glides) hz *= std::pow(glide, std::min(1.0f, t / std::max(tone.length, 1e-4f)));
        if (tone.vibratoHz > 0.0f) hz *= 1.0f + tone.vibratoDepth * std::sin(2.0f * kPi * tone.vibratoHz * t);
        // Kept within one cycle rather than floored at every sample.
        phase += hz / kRate;
        // One subtraction is enough only while the pitch stays below the sample rate, which makes
        // each step less than a whole cycle.
        if (phase >= 1.0f) phase -= 1.0f;
        out[static_cast<size_t>(first + i)] +=
            tone.gain * tone.envelope.At(t, tone.length) * Oscillate(tone.wave, phase, noise);
    }
}

// A gentle one-pole low-pass, to take the edge off square and noise voices.
void Soften(std::vector<float>& samples, float cutoffHz) {
    // The share of the gap to the input closed at each sample: about 0.82 for a 6000 Hz cutoff,
    // about 0.29 for 1200 Hz. A lower cutoff follows more slowly and sounds duller.
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float state = 0.0f;
    for (float& s : samples) {
        state += a * (s - state);
        s = state;
    }
}

// Scales up as well as down, so the loudest sample lands exactly on `peak`. Silent or empty input
// is left alone, which avoids dividing by zero.
void Normalise(std::vector<float>& samples, float peak) {
    float highest = 0.0f;
    for (float s : samples) highest = std::max(highest, std::fabs(s));
    if (highest <= 0.0f) return;
    const float scale = peak / highest;
    for (float& s : samples) s *= scale;
}

// Plays note i at i * step. A negative note is a rest that still takes its step: in {67, 66, 65,
// 64, -1, 60} at 0.22 s, the last note starts at 1.1 s. A rest at the end adds no length.
std::vector<float> Jingle(const std::vector<int>& notes, float step, Wave wave, float gain) {
    std::vector<float> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] < 0) continue;
        // Each note is held for 0.9 of a step and its 0.12 s release rings into the next, which
        // joins the notes smoothly.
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
    // 22050 / 105 = 210 exactly. A different sample rate needs new counts here, or the pitch
    // shifts.
    constexpr int kCycle = 210;          // samples per cycle of the 105 Hz fundamental
    constexpr int kBeat = 4 * kCycle;    // the propeller's throb, a quarter of the fundamental
    constexpr int kLength = 12 * kBeat;  // 0.46 s
    std::vector<float> out(kLength);
    for (int i = 0; i < kLength; ++i) {
        // Taken from the integer remainder rather than a running sum, so no rounding error builds
        // up and sample kLength would equal sample 0.
        const float cycle = static_cast<float>(i % kCycle) / kCycle;
        const float beat = static_cast<float>(i % kBeat) / kBeat;
        float s = 0.55f * std::sin(2.0f * kPi * cycle) + 0.3f * std::sin(4.0f * kPi * cycle) +
                  0.15f * std::sin(6.0f * kPi * cycle) + 0.1f * (2.0f * cycle - 1.0f);
        // The throb moves the loudness between 0.5 and 1 at 105 / 4 = 26.25 Hz.
        s *= 0.75f + 0.25f * std::sin(2.0f * kPi * beat);
        out[static_cast<size_t>(i)] = s;
    }
    return out;
}

// A looping track: chords under an arpeggio and a bass line, bars of four beats.
std::vector<float> Track(const std::vector<std::vector<int>>& chords, float beat, Wave lead, bool drums) {
    // Each chord fills one bar and must hold at least one note, since the bass reads chord[0] and
    // the arpeggio divides by the chord's size.
    std::vector<float> out;
    const float bar = 4.0f * beat;
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& chord = chords[c];
        const float barStart = static_cast<float>(c) * bar;
        // A soft pad with a slow 0.2 s attack. Its release runs past the bar line, so one chord
        // melts into the next.
        for (int note : chord) {
            Render(out, Tone{Wave::Triangle,
                             NoteHz(note),
                             NoteHz(note),
                             barStart,
                             bar * 0.95f,
                             0.08f,
                             {0.2f, 0.3f, 0.7f, 0.3f}});
        }
        // The bass plays the chord's first note an octave down, on the first beat and, a little
        // quieter, on the third.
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
        // Eight half-beat notes cycle through the chord, the last four an octave up. {60, 64, 67}
        // gives 60, 64, 67, 60, 76, 79, 72, 76.
        for (int i = 0; i < 8; ++i) {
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
                // A drum thump on each beat: a sine dropping quickly from 120 to 45 Hz. The noise
                // tick after it falls on the off-beat.
                Render(out, Tone{Wave::Sine, 120.0f, 45.0f, at, 0.12f, 0.5f, {0.001f, 0.1f, 0.0f, 0.02f}});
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
    // Comes after the cut, so it runs only over samples that are kept.
    Soften(out, 6000.0f);
    return out;
}

}  // namespace

std::vector<float> SoundSynth::Make(const std::string& name) {
    std::vector<float> out;
    if (name == "title") {
        // The main menu's tune: brighter and a little quicker than the level's start menu.
        out = Track({{60, 64, 67},
                     {55, 59, 62},
                     {57, 60, 64},
                     {53, 57, 60},
                     {60, 64, 67},
                     {55, 59, 62},
                     {53, 57, 60},
                     {55, 59, 62}},
                    0.5f, Wave::Triangle, false);
    } else if (name == "engine") {
        out = EngineLoop();
    } else if (name == "menu") {
        out = Track({{57, 60, 64},
                     {53, 57, 60},
                     {48, 52, 55},
                     {55, 59, 62},
                     {57, 60, 64},
                     {53, 57, 60},
                     {50, 53, 57},
                     {52, 56, 59}},
                    0.6f, Wave::Sine, false);
    } else if (name == "gameplay") {
        out = Track({{60, 64, 67},
                     {57, 60, 64},
                     {53, 57, 60},
                     {55, 59, 62},
                     {60, 64, 67},
                     {57, 60, 64},
                     {62, 65, 69},
                     {55, 59, 62}},
                    0.45f, Wave::Square, true);
    } else if (name == "low_fuel") {
        // Beeps of 0.15 s with their release, starting every 0.25 s, leaving 0.1 s of silence
        // between them.
        for (int i = 0; i < 3; ++i)
            Render(out, Tone{Wave::Square,
                             880.0f,
                             880.0f,
                             static_cast<float>(i) * 0.25f,
                             0.12f,
                             0.4f,
                             {0.002f, 0.02f, 0.8f, 0.03f}});
        Soften(out, 4000.0f);
    } else if (name == "failure") {
        out = Jingle({67, 66, 65, 64, -1, 60}, 0.22f, Wave::Triangle, 0.5f);
        // Enters at 1.1 s together with the jingle's last note and slides down an octave beneath
        // it.
        Render(out, Tone{Wave::Saw, 220.0f, 110.0f, 1.1f, 0.8f, 0.2f, {0.01f, 0.3f, 0.5f, 0.4f}});
    } else if (name == "revive") {
        out = Jingle({60, 64, 67, 72, 76, 79, 84}, 0.07f, Wave::Triangle, 0.45f);
    } else if (name == "click") {
        Render(out, Tone{Wave::Sine, 1400.0f, 900.0f, 0.0f, 0.03f, 0.5f, {0.001f, 0.02f, 0.0f, 0.01f}});
    } else if (name == "level_click") {
        Render(out, Tone{Wave::Triangle, 660.0f, 990.0f, 0.0f, 0.08f, 0.5f, {0.002f, 0.05f, 0.3f, 0.04f}});
    } else if (name == "locked") {
        Render(out, Tone{Wave::Square, 180.0f, 150.0f, 0.0f, 0.18f, 0.4f, {0.002f, 0.05f, 0.6f, 0.05f}});
        Soften(out, 2500.0f);
    } else if (name == "start") {
        out = Jingle({60, 67, 72}, 0.1f, Wave::Square, 0.35f);
        Soften(out, 5000.0f);
    } else if (name == "completed") {
        out = Jingle({60, 64, 67, 72, -1, 67, 72}, 0.14f, Wave::Square, 0.35f);
        // Starts at 1.0 s, over the tail of the jingle's last note at 6 * 0.14 = 0.84 s, with a
        // slight 6 Hz vibrato.
        Render(out, Tone{Wave::Triangle,
                         NoteHz(84),
                         NoteHz(84),
                         1.0f,
                         0.6f,
                         0.3f,
                         {0.01f, 0.2f, 0.6f, 0.4f},
                         6.0f,
                         0.01f});
        Soften(out, 5000.0f);
    } else if (name == "crash") {
        // The heavy one: a long, deep smash.
        Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.6f, 0.7f, {0.001f, 0.3f, 0.3f, 0.4f}});
        Render(out, Tone{Wave::Sine, 70.0f, 30.0f, 0.0f, 0.7f, 0.8f, {0.001f, 0.4f, 0.2f, 0.3f}});
        // Runs after both voices are mixed, so the noise and the low sine are dulled together.
        Soften(out, 1200.0f);
    } else if (name == "hit") {
        // A light knock.
        Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.25f, 0.6f, {0.001f, 0.1f, 0.3f, 0.2f}});
        Render(out, Tone{Wave::Sine, 90.0f, 40.0f, 0.0f, 0.3f, 0.6f, {0.001f, 0.15f, 0.3f, 0.1f}});
        Soften(out, 1800.0f);
    } else if (name == "target") {
        out = Jingle({72, 79}, 0.09f, Wave::Sine, 0.5f);
    } else if (name == "pickup_star") {
        out = Jingle({84, 88, 91}, 0.05f, Wave::Sine, 0.4f);
    } else if (name == "pickup_diamond") {
        out = Jingle({79, 86, 91, 98}, 0.05f, Wave::Triangle, 0.4f);
    } else if (name == "delivery") {
        // The parcel lands in the zone: a soft thump under a burst of bright notes.
        Render(out, Tone{Wave::Sine, 180.0f, 55.0f, 0.0f, 0.16f, 0.7f, {0.001f, 0.1f, 0.2f, 0.08f}});
        Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.06f, 0.25f, {0.001f, 0.04f, 0.0f, 0.03f}});
        // Must come before the sparkle is added, or the bright notes would be dulled along with
        // the thump.
        Soften(out, 2500.0f);
        std::vector<float> sparkle = Jingle({79, 83, 86, 91}, 0.045f, Wave::Triangle, 0.35f);
        // Delays the notes by 0.05 s, 1102 samples, so the thump is heard first. They outlast it,
        // hence the resize before mixing.
        sparkle.insert(sparkle.begin(), static_cast<size_t>(0.05f * kRate), 0.0f);
        if (out.size() < sparkle.size()) out.resize(sparkle.size(), 0.0f);
        for (size_t i = 0; i < sparkle.size(); ++i) out[i] += sparkle[i];
    } else if (name == "refuel") {
        // Fuel running in: a rising, bubbling glide that ends on a bell.
        Render(
            out,
            Tone{Wave::Sine, 300.0f, 900.0f, 0.0f, 0.35f, 0.45f, {0.01f, 0.1f, 0.8f, 0.05f}, 22.0f, 0.08f});
        // The bell strikes at 0.33 s, just before the glide ends at 0.35 s, so no gap opens
        // between them. The next voice doubles it an octave higher.
        Render(out,
               Tone{Wave::Sine, NoteHz(84), NoteHz(84), 0.33f, 0.25f, 0.4f, {0.002f, 0.15f, 0.3f, 0.25f}});
        Render(out, Tone{Wave::Sine, NoteHz(96), NoteHz(96), 0.33f, 0.2f, 0.12f, {0.002f, 0.1f, 0.2f, 0.2f}});
    } else if (name == "fuel_alarm") {
        // The reminder while the tank stays low: two soft falling tones, gentler than the
        // warning that sounds when fuel first runs low.
        for (int i = 0; i < 2; ++i)
            Render(out, Tone{Wave::Triangle,
                             i == 0 ? 740.0f : 554.0f,
                             i == 0 ? 740.0f : 554.0f,
                             static_cast<float>(i) * 0.14f,
                             0.1f,
                             0.4f,
                             {0.004f, 0.03f, 0.7f, 0.05f}});
    } else if (name == "star_1" || name == "star_2" || name == "star_3") {
        // The end popup's stars, each a bell a step higher than the one before.
        const int note = name == "star_1" ? 76 : name == "star_2" ? 79 : 84;
        Render(out,
               Tone{Wave::Sine, NoteHz(note), NoteHz(note), 0.0f, 0.3f, 0.5f, {0.002f, 0.2f, 0.25f, 0.3f}});
        // 19 semitones up is almost exactly three times the pitch, an overtone that fades sooner
        // than the main note and gives the strike its ring.
        Render(out, Tone{Wave::Sine,
                         NoteHz(note + 19),
                         NoteHz(note + 19),
                         0.0f,
                         0.15f,
                         0.15f,
                         {0.002f, 0.1f, 0.1f, 0.2f}});
        Render(out, Tone{Wave::Triangle,
                         NoteHz(note - 12),
                         NoteHz(note - 12),
                         0.0f,
                         0.12f,
                         0.2f,
                         {0.002f, 0.08f, 0.2f, 0.1f}});
    } else if (name == "reset") {
        Render(out,
               Tone{Wave::Sine, 900.0f, 200.0f, 0.0f, 0.6f, 0.5f, {0.01f, 0.2f, 0.6f, 0.2f}, 8.0f, 0.03f});
    } else {
        // Leaves before Normalise; Get turns the empty result into nullptr.
        return {};
    }
    const bool music = name == "menu" || name == "gameplay" || name == "title";
    // The low-fuel reminder repeats for as long as the tank stays low: it must not wear on the ear.
    Normalise(out, music ? 0.6f : name == "fuel_alarm" ? 0.45f : 0.8f);
    return out;
}

namespace {

// Built on first use, so it is ready whatever the order of static initialisation. The map holds
// its own reference to each clip, so clips outlive their players. No lock guards it: keep calls on
// one thread.
std::map<std::string, std::shared_ptr<engine::AudioClip>>& MadeClips() {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    return made;
}

// Every sound the game plays, the longest to make first.
constexpr const char* kEverySound[] = {
    "title",          "menu",   "gameplay", "engine",    "low_fuel",   "failure", "revive", "click",
    "level_click",    "locked", "start",    "completed", "crash",      "hit",     "target", "pickup_star",
    "pickup_diamond", "reset",  "delivery", "refuel",    "fuel_alarm", "star_1",  "star_2", "star_3"};

}  // namespace

std::shared_ptr<engine::AudioClip> SoundSynth::Get(const std::string& name) {
    auto& made = MadeClips();
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::vector<float> samples = Make(name);
    // Unknown names are not stored, so asking again runs Make again and IsMade stays false.
    if (samples.empty()) return nullptr;
    auto clip = engine::AudioClip::Create(name, std::move(samples), 1, kSampleRate);
    made.emplace(name, clip);
    return clip;
}

bool SoundSynth::MakeOneAhead() {
    // Searches from the front each time, so sounds already made through Get are skipped. Every
    // listed name needs a recipe in Make: one without would never count as made, and this would
    // return true for it forever, never reaching the names after it.
    for (const char* name : kEverySound) {
        if (IsMade(name)) continue;
        // The returned clip can be dropped because the map keeps it.
        Get(name);
        return true;
    }
    return false;
}

bool SoundSynth::IsMade(const std::string& name) {
    return MadeClips().count(name) != 0;
}

}  // namespace content
