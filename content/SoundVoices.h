#pragma once

#include <cstdint>
#include <vector>

namespace content::voices {

// The small synthesiser the game's sounds are made with (see SoundSynth.cpp for the sounds):
// waves, envelopes and tones mixed into a mono buffer at SoundSynth::kSampleRate.

enum class Wave { Sine, Square, Triangle, Saw, Noise };

float NoteHz(int midi);

struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
    float At(float t, float length) const;
};

// A voice: a tone whose pitch may glide, shaped by an envelope, mixed into a buffer.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f, endHz = 440.0f;
    float start = 0.0f, length = 0.2f;
    float gain = 0.5f;
    Envelope envelope;
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;
};

// Mixes the tone into `out`, which grows to hold it.
void Render(std::vector<float>& out, const Tone& tone);
// A gentle one-pole low-pass, to take the edge off square and noise voices.
void Soften(std::vector<float>& samples, float cutoffHz);
// Scales the samples so the loudest is `peak`.
void Normalise(std::vector<float>& samples, float peak);
// One note after another, `step` seconds apart; a negative note is a rest.
std::vector<float> Jingle(const std::vector<int>& notes, float step, Wave wave, float gain);
// The engine's hum, a seamless loop.
std::vector<float> EngineLoop();
// A looping track: chords under an arpeggio and a bass line, bars of four beats.
std::vector<float> Track(const std::vector<std::vector<int>>& chords, float beat, Wave lead, bool drums);

}  // namespace content::voices
