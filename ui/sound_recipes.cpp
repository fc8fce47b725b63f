/*
 * Assembles synthesis layers into clip recipes, with Tone as the base that Note, Arpeggio and
 * Noise build on.
 */
#include "ui/sound_recipes.h"

#include <algorithm>

namespace tg::synth {

using engine::ClipRecipe;
using engine::SynthLayer;
using engine::Waveform;

SynthLayer Tone(Waveform wave, float startHz, float endHz, float offset, float duration, float gain,
                float decay, float sustain) {
  SynthLayer l;
  l.wave = wave;
  l.startHz = startHz;
  l.endHz = endHz;
  l.offset = offset;
  l.duration = duration;
  l.gain = gain;
  l.envelope.decay = decay;
  l.envelope.sustain = sustain;
  // The release takes at most half the tone, so it fits into short ones: 0.09 seconds gets 0.045,
  // 0.25 gets the full 0.08.
  l.envelope.release = std::min(0.08f, duration / 2);
  return l;
}

SynthLayer Note(float hz, float offset, float duration, float gain) {
  return Tone(Waveform::Sine, hz, hz, offset, duration, gain, 0.08f, 0.4f);
}

ClipRecipe Of(std::vector<SynthLayer> layers) {
  ClipRecipe r;
  r.layers = std::move(layers);
  return r;
}

ClipRecipe Arpeggio(std::vector<float> hz, float step, float noteLength, float gain) {
  std::vector<SynthLayer> layers;
  for (size_t i = 0; i < hz.size(); ++i) {
    float at = step * static_cast<float>(i);
    layers.push_back(Note(hz[i], at, noteLength, gain));
    // A note of 880 Hz, gain 0.3 and length 0.3 gets a 1760 Hz partner of gain 0.075 that lasts
    // 0.18.
    layers.push_back(Note(hz[i] * 2, at, noteLength * 0.6f, gain * 0.25f));
  }
  return Of(std::move(layers));
}

ClipRecipe Noise(float cutoffStart, float cutoffEnd, float duration, float gain) {
  // For noise the two frequencies serve as cut-offs.
  return Of({Tone(Waveform::Noise, cutoffStart, cutoffEnd, 0, duration, gain, duration / 2, 0.3f)});
}

}  // namespace tg::synth
