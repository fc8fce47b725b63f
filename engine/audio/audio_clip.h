// Sound clips by id, synthesised from small recipes: tones, chirps, filtered noise bursts and looped pads.
//
// No sample files: every clip is a sum of layers, each a waveform with an envelope, rendered once on first
// use and shared read-only with the mixer (which may read it on the audio thread).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in 0..1.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.08f;
};

struct SynthLayer {
  Waveform wave = Waveform::Sine;
  float startHz = 440;    // for Noise: the low-pass cut-off
  float endHz = 440;      // differs from startHz for a chirp (an exponential sweep)
  float offset = 0;       // seconds from the start of the clip
  float duration = 0.2f;  // seconds, release included
  float gain = 0.5f;
  Envelope envelope;
  float tremoloHz = 0;  // slow amplitude wobble of pads
  float tremoloDepth = 0;
};

struct ClipRecipe {
  std::vector<SynthLayer> layers;
  // A looped clip repeats without a click: its frequencies are rounded to whole cycles per loop.
  bool loop = false;
  float length = 0;  // seconds; 0: up to the end of the last layer
};

struct AudioClip {
  std::string id;
  int sampleRate = 44100;
  bool loop = false;
  std::vector<float> samples;  // mono, -1..1
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

AudioClip Synthesize(const std::string& id, const ClipRecipe& recipe, int sampleRate);

// A soft looped chord that breathes: each note as two detuned sines with slow, out-of-step tremolo, over
// a breath of filtered noise.
ClipRecipe Pad(const std::vector<float>& notesHz, float seconds = 8);

// The clips of one context: the built-in set, plus whatever the game registers.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(int sampleRate = 44100);

  // Replaces a clip of the same id; it is synthesised on first use.
  void Register(const std::string& id, ClipRecipe recipe);
  bool Has(const std::string& id) const { return recipes_.count(id) != 0; }
  // Null for an unknown id.
  std::shared_ptr<const AudioClip> Find(const std::string& id);
  std::vector<std::string> ids() const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::map<std::string, ClipRecipe> recipes_;
  std::map<std::string, std::shared_ptr<const AudioClip>> rendered_;
};

}  // namespace engine
