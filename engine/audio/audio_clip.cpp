/*
 * Turns recipes into mono sample buffers and keeps them by id. Synthesize sizes the buffer, has
 * RenderLayer add each layer to it in turn, then clamps the sum. The library holds only the recipe
 * until the first Find renders it; later calls share that clip until Register replaces it. Looped
 * recipes differ: frequencies are fitted to the loop, envelopes are skipped and samples past the
 * end wrap to the start.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
constexpr double kTau = 6.283185307179586;

// The release multiplies whatever level the attack or decay has reached, so a layer too short to
// sustain still fades out. With {0.002, 0.03, 0.35, 0.05} and a duration of 0.05 s the fade starts
// at once: at 0.025 s the decay gives about 0.50, the fade 0.5, the result 0.25.
float EnvelopeAt(const Envelope& e, double t, double duration) {
  double releaseStart = std::max(0.0, duration - e.release);
  double level;
  if (t < e.attack) {
    level = e.attack > 0 ? t / e.attack : 1;
  } else if (t < e.attack + e.decay) {
    level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
  } else {
    level = e.sustain;
  }
  if (t >= releaseStart && e.release > 0) {
    double fade = 1 - (t - releaseStart) / e.release;
    level *= std::clamp(fade, 0.0, 1.0);
  }
  return static_cast<float>(std::max(0.0, level));
}

// Dropping the whole cycles keeps f within one cycle however far the phase has run. The triangle
// starts at -1 and peaks at half a cycle; noise is made in RenderLayer, not here.
float Wave(Waveform w, double phase) {  // phase in cycles
  double f = phase - std::floor(phase);
  switch (w) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(kTau * f));
    case Waveform::Triangle:
      return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case Waveform::Square:
      return f < 0.5 ? 0.8f : -0.8f;
    case Waveform::Saw:
      return static_cast<float>(2 * f - 1) * 0.8f;
    case Waveform::Noise:
      return 0;
  }
  return 0;
}

// Whole cycles per loop, so the end of a looped clip meets its start.
double LoopHz(double hz, double loopSeconds) {
  if (loopSeconds <= 0 || hz <= 0) return hz;
  // At least one cycle is kept, so a slow wobble is not rounded to a standstill. Over 8 s, 130.42
  // Hz makes 1043.4 cycles and becomes 1043 / 8 = 130.375 Hz.
  return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

void RenderLayer(const SynthLayer& layer, const ClipRecipe& recipe, double length, int rate,
                 std::vector<float>& out, uint32_t& noiseState) {
  size_t first = static_cast<size_t>(std::max(0.0, static_cast<double>(layer.offset)) * rate);
  size_t count = static_cast<size_t>(std::max(0.0f, layer.duration) * rate);
  double loopLen = recipe.loop ? length : 0;
  double startHz = LoopHz(layer.startHz, loopLen);
  double endHz = LoopHz(layer.endHz, loopLen);
  double tremHz = LoopHz(layer.tremoloHz, loopLen);
  double phase = 0;
  float lowpass = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= out.size()) {
      if (!recipe.loop) break;
      at %= out.size();
    }
    double t = static_cast<double>(i) / rate;
    double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    // The sweep covers equal ratios in equal times: 320 to 960 Hz passes 554 Hz halfway, not 640.
    // A ratio needs both ends above zero; otherwise the start frequency holds.
    double hz =
        startHz == endHz || startHz <= 0 || endHz <= 0 ? startHz : startHz * std::pow(endHz / startHz, k);
    float v;
    if (layer.wave == Waveform::Noise) {
      noiseState = noiseState * 1664525u + 1013904223u;  // a fixed generator: clips sound the same each run
      float white = static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 24) * 2 - 1;
      // One-pole low-pass with hz as its cut-off: 500 Hz at a rate of 44100 gives an alpha of
      // about 0.069.
      float alpha = static_cast<float>(1 - std::exp(-kTau * hz / rate));
      lowpass += alpha * (white - lowpass);
      v = lowpass * 1.6f;
    } else {
      v = Wave(layer.wave, phase);
      // Adding up the phase, instead of multiplying hz by t, keeps the wave unbroken while hz
      // changes.
      phase += hz / rate;
    }
    // A looped layer has no envelope: a fade at either end would be heard at every repeat.
    float amp = layer.gain * (recipe.loop ? 1.f : EnvelopeAt(layer.envelope, t, layer.duration));
    // The factor swings between 1 and 1 - depth, starting at 1: a depth of 0.6 dips to 0.4.
    if (layer.tremoloDepth > 0)
      amp *= static_cast<float>(1 - layer.tremoloDepth * 0.5 * (1 - std::cos(kTau * tremHz * t)));
    out[at] += v * amp;
  }
}
}  // namespace

AudioClip Synthesize(const std::string& id, const ClipRecipe& recipe, int sampleRate) {
  AudioClip clip;
  clip.id = id;
  clip.sampleRate = sampleRate;
  clip.loop = recipe.loop;
  double length = recipe.length;
  if (length <= 0)
    for (const SynthLayer& l : recipe.layers)
      length = std::max(length, static_cast<double>(l.offset + l.duration));
  clip.samples.assign(static_cast<size_t>(length * sampleRate), 0.f);
  // The wrap in RenderLayer takes a modulo by the buffer size, so it needs at least one sample.
  if (clip.samples.empty()) return clip;
  // Each clip starts from the same seed, so its noise does not depend on what was rendered before.
  // Its layers share the state, so their order matters.
  uint32_t noise = 0x2545F491u;
  for (const SynthLayer& layer : recipe.layers)
    RenderLayer(layer, recipe, length, sampleRate, clip.samples, noise);
  for (float& s : clip.samples) s = std::clamp(s, -1.f, 1.f);
  return clip;
}

namespace {
SynthLayer Tone(Waveform w, float hz, float offset, float duration, float gain, Envelope env = {}) {
  SynthLayer l;
  l.wave = w;
  l.startHz = l.endHz = hz;
  l.offset = offset;
  l.duration = duration;
  l.gain = gain;
  l.envelope = env;
  return l;
}
SynthLayer Chirp(Waveform w, float fromHz, float toHz, float duration, float gain, Envelope env = {}) {
  SynthLayer l = Tone(w, fromHz, 0, duration, gain, env);
  l.endHz = toHz;
  return l;
}

}  // namespace

ClipRecipe Pad(const std::vector<float>& notesHz, float seconds) {
  ClipRecipe r;
  r.loop = true;
  r.length = seconds;
  float trem = 0.125f;
  for (float hz : notesHz) {
    // Two sines 0.3% either side of the note beat slowly. For 130.81 Hz and 8 s the loop rounding
    // makes them 130.375 and 131.25 Hz, a beat of 0.875 Hz.
    for (float detune : {0.997f, 1.003f}) {
      SynthLayer l = Tone(Waveform::Sine, hz * detune, 0, seconds, 0.045f, Envelope{0.02f, 0, 1, 0});
      l.tremoloHz = trem;
      l.tremoloDepth = 0.6f;
      r.layers.push_back(l);
    }
    trem += 0.125f;
  }
  SynthLayer air = Tone(Waveform::Noise, 500, 0, seconds, 0.02f, Envelope{0.02f, 0, 1, 0});
  air.tremoloHz = 0.25f;
  air.tremoloDepth = 0.8f;
  r.layers.push_back(air);
  return r;
}

AudioClipLibrary::AudioClipLibrary(int sampleRate) : sampleRate_(sampleRate) {
  const Envelope pluck{0.002f, 0.03f, 0.35f, 0.05f};
  Register("click", {{Tone(Waveform::Triangle, 1320, 0, 0.05f, 0.45f, pluck)}});
  Register("pop", {{Chirp(Waveform::Sine, 320, 960, 0.09f, 0.55f, pluck)}});
  Register("bubble", {{Chirp(Waveform::Sine, 420, 1400, 0.14f, 0.4f, {0.005f, 0.04f, 0.5f, 0.06f})}});
  Register("coin", {{Tone(Waveform::Square, 987.77f, 0, 0.08f, 0.22f, pluck),
                     Tone(Waveform::Square, 1318.5f, 0.07f, 0.28f, 0.22f, {0.002f, 0.05f, 0.5f, 0.18f})}});
  Register("success", {{Tone(Waveform::Triangle, 523.25f, 0, 0.16f, 0.4f, pluck),
                        Tone(Waveform::Triangle, 659.25f, 0.1f, 0.16f, 0.4f, pluck),
                        Tone(Waveform::Triangle, 783.99f, 0.2f, 0.4f, 0.4f, {0.003f, 0.08f, 0.5f, 0.25f})}});
  Register("error", {{Chirp(Waveform::Square, 196, 147, 0.25f, 0.28f, {0.004f, 0.05f, 0.7f, 0.08f})}});
  Register("whoosh", {{Chirp(Waveform::Noise, 300, 3200, 0.35f, 0.5f, {0.12f, 0.1f, 0.6f, 0.12f})}});
  Register("music", Pad({130.81f, 196.00f, 246.94f, 329.63f, 392.00f}));  // C3 G3 B3 E4 G4
}

void AudioClipLibrary::Register(const std::string& id, ClipRecipe recipe) {
  recipes_[id] = std::move(recipe);
  // Without this Find would go on returning the old sound. Voices already playing it hold their
  // own reference.
  rendered_.erase(id);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& id) {
  if (auto it = rendered_.find(id); it != rendered_.end()) return it->second;
  auto r = recipes_.find(id);
  if (r == recipes_.end()) return nullptr;
  auto clip = std::make_shared<const AudioClip>(Synthesize(id, r->second, sampleRate_));
  rendered_[id] = clip;
  return clip;
}

std::vector<std::string> AudioClipLibrary::ids() const {
  std::vector<std::string> out;
  for (const auto& [id, recipe] : recipes_) out.push_back(id);
  return out;
}

}  // namespace engine
