#include "tools/assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assets/color.h"
#include "tools/assets/noise.h"
#include "tools/assets/sound_table.h"

namespace zbx::assets {
namespace {

constexpr float kTau = 6.2831853f;

struct Synth {
  float rate;
  std::vector<float> s;
  Synth(uint32_t r, uint32_t n) : rate(static_cast<float>(r)), s(n, 0.0f) {}
  float T(size_t i) const { return i / rate; }
};

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A soft square: rounder than a square wave, brighter than a sine.
float SoftSquare(float phase, float drive) { return std::tanh(drive * std::sin(phase)); }

// Short fades at both ends so nothing clicks, then a gentle limiter into 8 bits.
Pcm8Sound Finish(Synth& syn, uint32_t rate) {
  const size_t n = syn.s.size();
  const size_t fade_in = static_cast<size_t>(rate * 0.002f),
               fade_out = static_cast<size_t>(rate * 0.01f);
  for (size_t i = 0; i < n; ++i) {
    float g = 1;
    if (i < fade_in) g = static_cast<float>(i) / fade_in;
    if (i + fade_out > n) g = std::min(g, static_cast<float>(n - i) / fade_out);
    syn.s[i] *= g;
  }
  Pcm8Sound out;
  out.sample_rate = rate;
  out.samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const float v = std::tanh(syn.s[i] * 1.1f) * 0.92f;
    out.samples[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + 127 * v), 1L, 255L));
  }
  return out;
}

// A plucked-brass note: harmonics with a quick attack and a slow fall.
void Note(Synth& syn, float start, float dur, float hz, float amp) {
  const size_t a = static_cast<size_t>(start * syn.rate);
  const size_t n = static_cast<size_t>(dur * syn.rate);
  float phase = 0;
  for (size_t i = 0; i < n && a + i < syn.s.size(); ++i) {
    const float t = i / syn.rate;
    const float env =
        std::min(1.0f, t / 0.015f) * std::exp(-t * 1.8f) * std::min(1.0f, (dur - t) / 0.03f);
    const float vib = 1 + 0.004f * std::sin(kTau * 5.5f * t) * std::min(1.0f, t / 0.2f);
    phase += kTau * hz * vib / syn.rate;
    float v = 0;
    const float harm[] = {1.0f, 0.55f, 0.35f, 0.2f, 0.12f, 0.07f};
    for (int h = 0; h < 6; ++h)
      if (hz * (h + 1) < syn.rate * 0.45f) v += harm[h] * std::sin(phase * (h + 1));
    syn.s[a + i] += amp * env * v * 0.45f;
  }
}

Pcm8Sound Click(const SoundSpec& desc) {  // 16: a soft pop for every button
  Synth syn(desc.sample_rate, desc.data_bytes);
  Random rnd(16);
  float phase = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    const float hz = 700 + 1100 * std::exp(-t / 0.012f);
    phase += kTau * hz / syn.rate;
    const float tone = std::sin(phase) * std::exp(-t / 0.022f);
    const float tick = (rnd.Uniform() - 0.5f) * std::exp(-t / 0.0015f);
    syn.s[i] = 0.75f * tone + 0.5f * tick;
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Explosion(const SoundSpec& desc) {  // 17: a kanji bursts, or the ship is hit
  Synth syn(desc.sample_rate, desc.data_bytes);
  Random rnd(17);
  float low = 0, low2 = 0, phase = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    const float cutoff = 300 + 3200 * std::exp(-t / 0.12f);
    const float k = 1 - std::exp(-kTau * cutoff / syn.rate);
    const float white = rnd.Uniform() * 2 - 1;
    low += k * (white - low);
    low2 += k * (low - low2);
    const float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.22f);
    phase += kTau * (40 + 50 * std::exp(-t / 0.08f)) / syn.rate;
    const float thump = std::sin(phase) * std::exp(-t / 0.16f);
    syn.s[i] = 1.6f * low2 * env + 0.7f * thump;
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Fire(const SoundSpec& desc) {  // 18: the ship's shot, a falling "pew"
  Synth syn(desc.sample_rate, desc.data_bytes);
  float phase = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    const float hz = 280 + 1700 * std::exp(-t / 0.05f);
    phase += kTau * hz / syn.rate;
    syn.s[i] = 0.55f * SoftSquare(phase, 2.5f) * std::exp(-t / 0.09f);
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Blip(const SoundSpec& desc) {  // 19: a short chime
  Synth syn(desc.sample_rate, desc.data_bytes);
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    const float env = std::exp(-t / 0.035f);
    syn.s[i] = 0.6f * env * (std::sin(kTau * 1320 * t) + 0.4f * std::sin(kTau * 1980 * t));
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Step(const SoundSpec& desc) {  // 20: the fleet's step and each charging tick
  Synth syn(desc.sample_rate, desc.data_bytes);
  float phase = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    phase += kTau * (150 + 120 * std::exp(-t / 0.02f)) / syn.rate;
    syn.s[i] = 0.8f * SoftSquare(phase, 1.5f) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.03f);
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Ramming(const SoundSpec& desc) {  // 21: the fleet crashes into the ship
  Synth syn(desc.sample_rate, desc.data_bytes);
  Random rnd(21);
  float low = 0, phase = 0, phase2 = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    const float k = 1 - std::exp(-kTau * (500 + 2500 * std::exp(-t / 0.25f)) / syn.rate);
    low += k * ((rnd.Uniform() * 2 - 1) - low);
    const float crash = low * std::exp(-t / 0.35f);
    const float hz = 60 + 420 * std::exp(-t / 0.45f);
    phase += kTau * hz * (1 + 0.06f * std::sin(kTau * 7 * t)) / syn.rate;
    phase2 += kTau * hz * 1.01f / syn.rate;
    const float wah = (SoftSquare(phase, 2) + 0.6f * SoftSquare(phase2, 2)) * 0.5f *
                      std::min(1.0f, t / 0.05f) * std::exp(-t / 0.7f);
    syn.s[i] = 1.3f * crash + 0.55f * wah;
  }
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound Fanfare(const SoundSpec& desc) {  // 22: a new best score, and the closing animation
  Synth syn(desc.sample_rate, desc.data_bytes);
  struct N {
    int midi;
    float beats;
  };
  // G G G C^ | G C E^ | D E F G^ | E C G A G | C (held)
  const N melody[] = {{67, .5f},  {67, .5f},  {67, .5f}, {72, 1.5f}, {67, .5f},  {72, .5f},
                      {76, 2.0f}, {74, .5f},  {76, .5f}, {77, .5f},  {79, 1.5f}, {76, .5f},
                      {72, .5f},  {79, 1.0f}, {81, .5f}, {79, .5f},  {84, 6.0f}};
  const float beat = 0.18f;
  float t = 0.05f;
  for (const N& n : melody) {
    const float dur = n.beats * beat;
    Note(syn, t, dur * (n.beats >= 6 ? 1.0f : 0.92f), NoteHz(n.midi), 0.8f);
    t += dur;
  }
  // Harmony and bass under the phrases.
  const float bar = 4 * beat;
  const int chords[][3] = {{48, 64, 67}, {48, 64, 67}, {53, 65, 69}, {55, 67, 71}, {48, 64, 72}};
  for (int b = 0; b < 5; ++b) {
    const float start = 0.05f + 3 * 0.5f * beat + b * bar;
    const float dur = b == 4 ? syn.s.size() / syn.rate - start - 0.05f : bar;
    for (int k = 0; k < 3; ++k) Note(syn, start, dur, NoteHz(chords[b][k]), k == 0 ? 0.5f : 0.28f);
  }
  // A sparkle run over the last chord.
  const float sparkle = 0.05f + 3 * 0.5f * beat + 4 * bar;
  const int run[] = {84, 88, 91, 96, 91, 96};
  for (int i = 0; i < 6; ++i) Note(syn, sparkle + 0.3f + i * 0.09f, 0.25f, NoteHz(run[i]), 0.25f);
  return Finish(syn, desc.sample_rate);
}

Pcm8Sound StartPlay(const SoundSpec& desc) {  // 23: play begins: a rising arpeggio
  Synth syn(desc.sample_rate, desc.data_bytes);
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    const float start = k * 0.075f;
    const float dur = k == 3 ? syn.s.size() / syn.rate - start : 0.085f;
    const float hz = NoteHz(notes[k]);
    const size_t a = static_cast<size_t>(start * syn.rate);
    float phase = 0;
    for (size_t i = 0; a + i < syn.s.size() && i < dur * syn.rate; ++i) {
      const float t = i / syn.rate;
      phase += kTau * hz / syn.rate;
      const float env = std::min(1.0f, t / 0.004f) * std::exp(-t / (k == 3 ? 0.14f : 0.06f));
      syn.s[a + i] += 0.5f * env * (SoftSquare(phase, 1.8f) + 0.3f * std::sin(2 * phase));
    }
  }
  return Finish(syn, desc.sample_rate);
}

}  // namespace

Pcm8Sound MakeEffect(int id) {
  for (const SoundSpec& desc : kSoundTable) {
    if (desc.id != id) continue;
    switch (id) {
      case 16:
        return Click(desc);
      case 17:
        return Explosion(desc);
      case 18:
        return Fire(desc);
      case 19:
        return Blip(desc);
      case 20:
        return Step(desc);
      case 21:
        return Ramming(desc);
      case 22:
        return Fanfare(desc);
      case 23:
        return StartPlay(desc);
    }
  }
  throw std::out_of_range("no sound " + std::to_string(id));
}

Pcm8Sound MakeBuzzer() {
  // Two short low buzzes: "that name will not do".
  Synth syn(kBuzzerRate, kBuzzerBytes);
  float phase = 0;
  for (size_t i = 0; i < syn.s.size(); ++i) {
    const float t = syn.T(i);
    phase += kTau * 140 / syn.rate;
    const float gate1 = SmoothStep(0.0f, 0.01f, t) * (1 - SmoothStep(0.17f, 0.19f, t));
    const float gate2 = SmoothStep(0.24f, 0.25f, t) * (1 - SmoothStep(0.42f, 0.445f, t));
    syn.s[i] =
        0.38f * (gate1 + gate2) * (SoftSquare(phase, 3) + 0.35f * SoftSquare(phase * 1.5f, 2));
  }
  return Finish(syn, kBuzzerRate);
}

}  // namespace zbx::assets
