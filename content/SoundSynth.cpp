/*
 * Synthesises the game's sounds and music from short recipes and keeps each finished clip for
 * sharing. Get looks in the MadeClips map first; on a miss, Make finds the row in kSounds, runs
 * its recipe and normalises the samples, and Get wraps them in a mono clip and stores it.
 * MakeOneAhead walks the same table and calls Get for the first sound not yet stored, so making
 * ahead and making on demand fill one map. That map is shared without a lock, so keep these calls
 * on one thread.
 */
#include "content/SoundSynth.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "content/SoundVoices.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace content {
namespace {

using namespace voices;

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

std::vector<float> Title() {
    std::vector<float> out;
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
    return out;
}

std::vector<float> Engine() {
    std::vector<float> out;
    out = EngineLoop();
    return out;
}

std::vector<float> Menu() {
    std::vector<float> out;
    out = Track({{57, 60, 64},
                 {53, 57, 60},
                 {48, 52, 55},
                 {55, 59, 62},
                 {57, 60, 64},
                 {53, 57, 60},
                 {50, 53, 57},
                 {52, 56, 59}},
                0.6f, Wave::Sine, false);
    return out;
}

std::vector<float> Gameplay() {
    std::vector<float> out;
    out = Track({{60, 64, 67},
                 {57, 60, 64},
                 {53, 57, 60},
                 {55, 59, 62},
                 {60, 64, 67},
                 {57, 60, 64},
                 {62, 65, 69},
                 {55, 59, 62}},
                0.45f, Wave::Square, true);
    return out;
}

std::vector<float> LowFuel() {
    std::vector<float> out;
    // Three equal beeps at 880 Hz, starting at 0, 0.25 and 0.5 seconds.
    for (int i = 0; i < 3; ++i)
        Render(out, Tone{Wave::Square,
                         880.0f,
                         880.0f,
                         static_cast<float>(i) * 0.25f,
                         0.12f,
                         0.4f,
                         {0.002f, 0.02f, 0.8f, 0.03f}});
    // Softening comes after all three beeps are in the buffer, so one pass covers them all.
    Soften(out, 4000.0f);
    return out;
}

std::vector<float> Failure() {
    std::vector<float> out;
    out = Jingle({67, 66, 65, 64, -1, 60}, 0.22f, Wave::Triangle, 0.5f);
    // Starts at 1.1 seconds to meet the jingle's last note: five entries of 0.22 come before the
    // closing 60, and 5 * 0.22 = 1.1. Change the step or the number of entries and this start has
    // to move too.
    Render(out, Tone{Wave::Saw, 220.0f, 110.0f, 1.1f, 0.8f, 0.2f, {0.01f, 0.3f, 0.5f, 0.4f}});
    return out;
}

std::vector<float> Revive() {
    std::vector<float> out;
    out = Jingle({60, 64, 67, 72, 76, 79, 84}, 0.07f, Wave::Triangle, 0.45f);
    return out;
}

std::vector<float> Click() {
    std::vector<float> out;
    Render(out, Tone{Wave::Sine, 1400.0f, 900.0f, 0.0f, 0.03f, 0.5f, {0.001f, 0.02f, 0.0f, 0.01f}});
    return out;
}

std::vector<float> LevelClick() {
    std::vector<float> out;
    // Glides up from 660 to 990 Hz, half as high again, whereas Click falls from 1400 to 900.
    Render(out, Tone{Wave::Triangle, 660.0f, 990.0f, 0.0f, 0.08f, 0.5f, {0.002f, 0.05f, 0.3f, 0.04f}});
    return out;
}

std::vector<float> Locked() {
    std::vector<float> out;
    Render(out, Tone{Wave::Square, 180.0f, 150.0f, 0.0f, 0.18f, 0.4f, {0.002f, 0.05f, 0.6f, 0.05f}});
    Soften(out, 2500.0f);
    return out;
}

std::vector<float> Start() {
    std::vector<float> out;
    out = Jingle({60, 67, 72}, 0.1f, Wave::Square, 0.35f);
    Soften(out, 5000.0f);
    return out;
}

std::vector<float> Completed() {
    std::vector<float> out;
    out = Jingle({60, 64, 67, 72, -1, 67, 72}, 0.14f, Wave::Square, 0.35f);
    // Seven jingle entries of 0.14 take 0.98 seconds, so this long high note at 1.0 follows
    // straight after the last of them.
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
    return out;
}

std::vector<float> Crash() {
    std::vector<float> out;
    // The heavy one: a long, deep smash.
    Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.6f, 0.7f, {0.001f, 0.3f, 0.3f, 0.4f}});
    // Layers a falling low tone, 70 to 30 Hz, under the noise; Hit is built the same way but is
    // shorter, starts higher and is softened at 1800 rather than 1200.
    Render(out, Tone{Wave::Sine, 70.0f, 30.0f, 0.0f, 0.7f, 0.8f, {0.001f, 0.4f, 0.2f, 0.3f}});
    Soften(out, 1200.0f);
    return out;
}

std::vector<float> Hit() {
    std::vector<float> out;
    // A light knock.
    Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.25f, 0.6f, {0.001f, 0.1f, 0.3f, 0.2f}});
    Render(out, Tone{Wave::Sine, 90.0f, 40.0f, 0.0f, 0.3f, 0.6f, {0.001f, 0.15f, 0.3f, 0.1f}});
    Soften(out, 1800.0f);
    return out;
}

std::vector<float> Target() {
    std::vector<float> out;
    out = Jingle({72, 79}, 0.09f, Wave::Sine, 0.5f);
    return out;
}

std::vector<float> PickupStar() {
    std::vector<float> out;
    out = Jingle({84, 88, 91}, 0.05f, Wave::Sine, 0.4f);
    return out;
}

std::vector<float> PickupDiamond() {
    std::vector<float> out;
    out = Jingle({79, 86, 91, 98}, 0.05f, Wave::Triangle, 0.4f);
    return out;
}

std::vector<float> Delivery() {
    std::vector<float> out;
    // The parcel lands in the zone: a soft thump under a burst of bright notes.
    Render(out, Tone{Wave::Sine, 180.0f, 55.0f, 0.0f, 0.16f, 0.7f, {0.001f, 0.1f, 0.2f, 0.08f}});
    Render(out, Tone{Wave::Noise, 1.0f, 1.0f, 0.0f, 0.06f, 0.25f, {0.001f, 0.04f, 0.0f, 0.03f}});
    // Softens the thump and the noise only. The bright notes are made in a buffer of their own and
    // added afterwards, so that this pass does not dull them.
    Soften(out, 2500.0f);
    std::vector<float> sparkle = Jingle({79, 83, 86, 91}, 0.045f, Wave::Triangle, 0.35f);
    // Delays the notes by putting silence in front: 0.05 * 22050 = 1102.5, cut to 1102 zero
    // samples.
    sparkle.insert(sparkle.begin(), static_cast<size_t>(0.05f * kRate), 0.0f);
    // The mix below writes at every index of sparkle, so out must be at least that long; a longer
    // out keeps its tail.
    if (out.size() < sparkle.size()) out.resize(sparkle.size(), 0.0f);
    for (size_t i = 0; i < sparkle.size(); ++i) out[i] += sparkle[i];
    return out;
}

std::vector<float> Refuel() {
    std::vector<float> out;
    // Fuel running in: a rising, bubbling glide that ends on a bell.
    Render(out,
           Tone{Wave::Sine, 300.0f, 900.0f, 0.0f, 0.35f, 0.45f, {0.01f, 0.1f, 0.8f, 0.05f}, 22.0f, 0.08f});
    // Both bell tones start at 0.33 seconds, just before the 0.35 second glide ends, so there is
    // no gap between them. The second is an octave above and much quieter.
    Render(out, Tone{Wave::Sine, NoteHz(84), NoteHz(84), 0.33f, 0.25f, 0.4f, {0.002f, 0.15f, 0.3f, 0.25f}});
    Render(out, Tone{Wave::Sine, NoteHz(96), NoteHz(96), 0.33f, 0.2f, 0.12f, {0.002f, 0.1f, 0.2f, 0.2f}});
    return out;
}

std::vector<float> FuelAlarm() {
    std::vector<float> out;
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
    return out;
}

// The end popup's stars, each a bell a step higher than the one before.
std::vector<float> StarBell(int note) {
    std::vector<float> out;
    // The bell is three tones struck together: the note itself, a faint one 19 semitones up (close
    // to three times the frequency) and a short one 12 semitones down (half the frequency). The
    // two extra tones are briefer, so the plain note is what rings on.
    Render(out, Tone{Wave::Sine, NoteHz(note), NoteHz(note), 0.0f, 0.3f, 0.5f, {0.002f, 0.2f, 0.25f, 0.3f}});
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
    return out;
}

// The three stars climb by 3 and then 5 semitones: notes 76, 79 and 84.
std::vector<float> Star1() {
    return StarBell(76);
}
std::vector<float> Star2() {
    return StarBell(79);
}
std::vector<float> Star3() {
    return StarBell(84);
}

std::vector<float> Reset() {
    std::vector<float> out;
    Render(out, Tone{Wave::Sine, 900.0f, 200.0f, 0.0f, 0.6f, 0.5f, {0.01f, 0.2f, 0.6f, 0.2f}, 8.0f, 0.03f});
    return out;
}

// How loud a sound is made: its loudest sample.
constexpr float kMusic = 0.6f, kEffect = 0.8f;
// The low-fuel reminder repeats for as long as the tank stays low: it must not wear on the ear.
constexpr float kReminder = 0.45f;

// Every sound the game plays, one row each: its name, how it is made and how loud. In the
// order the splash makes them ahead, the longest first.
struct SoundRow {
    // The key for Get and MadeClips. Names must differ, because SoundNamed returns the first match
    // and a second row of the same name could never be reached.
    std::string_view name;
    std::vector<float> (*make)();
    float peak;
};

// The size must equal the number of rows. Too many rows do not compile, but too few leave blank
// entries with an empty name and a null make, which MakeOneAhead would go on to call.
constexpr std::array<SoundRow, 24> kSounds = {{
    {"title", Title, kMusic},
    {"menu", Menu, kMusic},
    {"gameplay", Gameplay, kMusic},
    {"engine", Engine, kEffect},
    {"low_fuel", LowFuel, kEffect},
    {"failure", Failure, kEffect},
    {"revive", Revive, kEffect},
    {"click", Click, kEffect},
    {"level_click", LevelClick, kEffect},
    {"locked", Locked, kEffect},
    {"start", Start, kEffect},
    {"completed", Completed, kEffect},
    {"crash", Crash, kEffect},
    {"hit", Hit, kEffect},
    {"target", Target, kEffect},
    {"pickup_star", PickupStar, kEffect},
    {"pickup_diamond", PickupDiamond, kEffect},
    {"reset", Reset, kEffect},
    {"delivery", Delivery, kEffect},
    {"refuel", Refuel, kEffect},
    {"fuel_alarm", FuelAlarm, kReminder},
    {"star_1", Star1, kEffect},
    {"star_2", Star2, kEffect},
    {"star_3", Star3, kEffect},
}};

const SoundRow* SoundNamed(std::string_view name) {
    for (const SoundRow& row : kSounds)
        if (row.name == name) return &row;
    return nullptr;
}

// The map is created on first use, so it is ready however early a sound is asked for. It holds a
// shared_ptr to each clip, which keeps the clips alive until the program ends, even when nobody
// else uses them.
std::map<std::string, std::shared_ptr<engine::AudioClip>>& MadeClips() {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    return made;
}

}  // namespace

std::vector<float> SoundSynth::Make(const std::string& name) {
    const SoundRow* row = SoundNamed(name);
    if (!row) return {};
    std::vector<float> out = row->make();
    // Scales the finished mix to the row's peak, so the volumes inside a recipe set the balance
    // between its layers, while the table sets how loud the whole sound is.
    Normalise(out, row->peak);
    return out;
}

std::shared_ptr<engine::AudioClip> SoundSynth::Get(const std::string& name) {
    auto& made = MadeClips();
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::vector<float> samples = Make(name);
    if (samples.empty()) {
        // A misspelt name would otherwise be a sound that silently never plays.
        engine::Log::Error("no sound named \"" + name + "\"");
        // Nothing is stored for a failed name, so each further request for it searches the table
        // and logs the error again.
        return nullptr;
    }
    // The samples are moved into the call, so the vector must not be used after this line. The 1
    // is the channel count.
    auto clip = engine::AudioClip::Create(name, std::move(samples), 1, kSampleRate);
    made.emplace(name, clip);
    return clip;
}

// Starts from the top of the table on each call and keeps no position, so sounds already made by
// Get are simply skipped. Each recipe has to return at least one sample: Get stores nothing for an
// empty result, and this would then pick the same row every time and never return false.
bool SoundSynth::MakeOneAhead() {
    for (const SoundRow& row : kSounds) {
        const std::string name(row.name);
        if (IsMade(name)) continue;
        Get(name);
        return true;
    }
    return false;
}

bool SoundSynth::IsMade(const std::string& name) {
    return MadeClips().count(name) != 0;
}

std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names;
    names.reserve(std::size(kSounds));
    for (const SoundRow& row : kSounds) names.emplace_back(row.name);
    return names;
}

}  // namespace content
