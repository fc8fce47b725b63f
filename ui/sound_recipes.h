// Small building blocks for the game's synthesised clips: tones, bell notes, arpeggios, noise bursts.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace tg::synth {

// A waveform from startHz to endHz (equal for a steady tone) with a short attack and a soft release.
engine::SynthLayer Tone(engine::Waveform wave, float startHz, float endHz, float offset, float duration,
                        float gain, float decay = 0.05f, float sustain = 0.6f);
// A bell-like sine note.
engine::SynthLayer Note(float hz, float offset, float duration, float gain = 0.4f);
engine::ClipRecipe Of(std::vector<engine::SynthLayer> layers);
// Notes `step` seconds apart, each with a quiet octave above it: chimes and fanfares.
engine::ClipRecipe Arpeggio(std::vector<float> hz, float step, float noteLength, float gain = 0.35f);
// Filtered noise whose cut-off sweeps from cutoffStart to cutoffEnd: rustles, whooshes, blasts.
engine::ClipRecipe Noise(float cutoffStart, float cutoffEnd, float duration, float gain);

}  // namespace tg::synth
