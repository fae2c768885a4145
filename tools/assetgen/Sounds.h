// The sounds of the placeholder set, synthesised from a manifest row: 16-bit mono PCM at 22050 Hz.
// A sound row names what it sounds like with kind= (click, tap, shutter, rise, marimba, swish,
// sparkle, voice, water, foam, rub, hum); a voice row spells its word with say=; the music row is
// a tune. Effects peak at kEffectPeakDb, the tune at kMusicPeakDb; looping kinds and the tune
// run on from their last sample into their first. Output depends only on the row.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

constexpr int kSampleRate = 22050;
constexpr double kEffectPeakDb = -12;
constexpr double kMusicPeakDb = -15;

struct Sound {
    std::vector<int16_t> samples;
    bool loops = false;  // made to be played over and over
    size_t joint = 0;    // a loop's own joint, the sample its synthesis began at: the loop is
                         // turned to begin at a zero crossing, so the joint lies inside
    std::string error;   // why the row cannot be made; samples are empty then
};

Sound synthesiseSound(const Asset& a);

// A RIFF WAVE file of the samples.
std::string wavBytes(const std::vector<int16_t>& samples);

// The attributes a sound or music row may carry.
const std::set<std::string>& soundAttributes();

// Writes the row's file; an error text on failure.
std::string writeSound(const Asset& a, const std::string& path);

}  // namespace assetgen
