// Listens to the synthesised sounds without ears: levels, loop seams, where the energy sits and
// the few traits that make each sound what its name says.
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using assetgen::Asset;
using assetgen::AssetKind;
using assetgen::kSampleRate;
using assetgen::synthesiseSound;

namespace {

// Largest positive int16_t value, so a sample of 32767 becomes exactly 1.0 and the tests can state
// levels as fractions of full scale.
constexpr double kFullScale = 32767;

// The local static is filled on the first call and then shared, so the manifest is read and parsed
// once for all the tests here. Only the parsed rows are kept, not the parse errors; a test that
// needs a row asserts that find() returned one.
const assetgen::Manifest& realManifest() {
    static const assetgen::Manifest manifest = [] {
        std::ifstream in(QUILLANE_MANIFEST_FILE, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return assetgen::parseManifest(ss.str()).manifest;
    }();
    return manifest;
}

// Synthesises the row afresh on each call and scales it to fractions of full scale. A name that is
// not in the manifest gives an empty vector, so tests that also need the row assert it first.
std::vector<double> samplesOf(const std::string& file) {
    const Asset* a = realManifest().find(file);
    if (!a) return {};
    assetgen::Sound sound = synthesiseSound(*a);
    std::vector<double> out(sound.samples.begin(), sound.samples.end());
    for (double& v : out) v /= kFullScale;
    return out;
}

// Converts an amplitude to decibels relative to 1.0; 0.25 gives about -12. The floor of 1e-12
// turns silence into -240 instead of minus infinity, so levels can still be subtracted and
// compared.
double db(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-12));
}

double rms(const std::vector<double>& s, size_t from, size_t count) {
    double sum = 0;
    // Cuts the range to what the vector still holds after `from`. A start beyond the end leaves a
    // count of 0, which returns 0 below instead of dividing by zero.
    count = std::min(count, s.size() - std::min(from, s.size()));
    for (size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// In-place radix-2 transform, unscaled. The length must be a power of two, because the loops halve
// and double their way through it; power() passes kFrame, which is 2048.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input into bit-reversed order, which the butterflies below need to work in place. j
    // counts along as the mirror image of i by carrying from the top bit down: for n = 8, i = 1,
    // 2, 3 gives j = 4, 2, 6. Swapping only when i < j handles each pair once; a second swap would
    // undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of length len / 2 into one of length len, until a single one
    // covers the whole input.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / len);
        for (size_t i = 0; i < n; i += len) {
            // The running factor starts again at 1 for each block and is turned by w at each step,
            // so sine and cosine are worked out once per length rather than once per butterfly.
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power per bin of Hann-windowed frames from `from` to `to`, summed.
constexpr size_t kFrame = 2048;
std::vector<double> power(const std::vector<double>& s, size_t from = 0, size_t to = SIZE_MAX) {
    // Lets the default SIZE_MAX mean the end of the sound.
    to = std::min(to, s.size());
    std::vector<double> p(kFrame / 2, 0);
    // Frames overlap by half. The max() grants one frame even to a range shorter than 2048
    // samples, and that frame then reads on past `to`. A tail that does not fill a frame is left
    // out: 5000 samples give frames at 0, 1024 and 2048, since 3072 + 2048 is too far.
    for (size_t start = from; start + kFrame <= std::max(to, from + kFrame); start += kFrame / 2) {
        std::vector<std::complex<double>> a(kFrame);
        for (size_t i = 0; i < kFrame; ++i) {
            // The Hann window fades each frame to zero at its edges. Without it the cut edges
            // would smear a pure note over many bins and make it look noisier to flatness().
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrame);
            // Positions past the end of the sound count as silence, so very short sounds can be
            // measured too.
            a[i] = start + i < s.size() ? s[start + i] * w : 0;
        }
        fft(a);
        // Adds squared magnitudes, so frames with opposite phases cannot cancel each other. Only
        // the first 1024 bins are kept, since for real input the upper half mirrors them.
        for (size_t k = 0; k < p.size(); ++k) p[k] += std::norm(a[k]);
    }
    return p;
}

// At 22050 samples a second a bin is about 10.8 Hz wide, so bin 100 lies near 1077 Hz. The
// frequency is only right for spectra made with kFrame.
double binHz(size_t k) {
    return static_cast<double>(k) * kSampleRate / kFrame;
}

// Mean frequency weighted by power: equal power at 500 Hz and 1500 Hz gives 1000 Hz. Bin 0 is
// skipped because a constant offset is not heard and would only add weight at the bottom. Silence
// gives 0 / 0, a NaN, which fails both bounds in the test.
double centroid(const std::vector<double>& p) {
    double sum = 0, weighted = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        sum += p[k];
        weighted += p[k] * binHz(k);
    }
    return weighted / sum;
}

// Geometric over arithmetic mean of the power from 100 Hz to 8 kHz: near 0 for notes, larger
// for noise.
double flatness(const std::vector<double>& p) {
    // The geometric mean is taken as the exponential of the mean logarithm, since a product of
    // hundreds of powers would overflow or vanish. Powers of 1 and 100 give 10 / 50.5, about 0.2,
    // while equal powers give 1.
    double logs = 0, sum = 0;
    size_t count = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        if (binHz(k) < 100 || binHz(k) > 8000) continue;
        // The tiny addend keeps the logarithm finite for an empty bin.
        logs += std::log(p[k] + 1e-30);
        sum += p[k];
        ++count;
    }
    return std::exp(logs / count) / (sum / count);
}

// Finds the strongest bin within lo..hi and refines it to a fraction of a bin. The band has to
// hold a bin stronger than bin 0, where the search starts.
double strongestHz(const std::vector<double>& p, double lo, double hi) {
    size_t best = 0;
    // Leaves out the first and last bins so that the winner has a neighbour on both sides for the
    // interpolation.
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        if (binHz(k) >= lo && binHz(k) <= hi && p[k] > p[best]) best = k;
    }
    // Parabolic interpolation between the neighbouring bins.
    const double a = std::log(p[best - 1] + 1e-30), b = std::log(p[best] + 1e-30),
                 c = std::log(p[best + 1] + 1e-30);
    // Shifts the peak towards its stronger neighbour. Logs of 1, 3 and 2 give 0.5 * -1 / -3, a
    // sixth of a bin upwards, or about 1.8 Hz. The refinement matters for low tones: below about
    // 270 Hz half a bin is already more than the 2 percent that the dryer test allows.
    return binHz(best) + 0.5 * (a - c) / (a - 2 * b + c) * kSampleRate / kFrame;
}

// Milliseconds from the first to the last 5 ms frame within 30 dB of the loudest.
double activeMs(const std::vector<double>& s) {
    // 110 samples at 22050 Hz, which is 5 ms to within a quarter of a percent.
    const size_t frame = kSampleRate / 200;
    std::vector<double> levels;
    for (size_t i = 0; i + frame <= s.size(); i += frame) levels.push_back(rms(s, i, frame));
    const double top = *std::max_element(levels.begin(), levels.end());
    size_t first = levels.size(), last = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        // Only the first and last frames that pass are remembered, so a quiet gap between two loud
        // parts counts as heard time.
        if (db(levels[k]) < db(top) - 30) continue;
        first = std::min(first, k);
        last = k;
    }
    // Both end frames count, hence the + 1: frames 3 to 12 make 10 frames, or 50 ms.
    return 5.0 * static_cast<double>(last - first + 1);
}

// Whether a loop runs smoothly through sample `at`, played round: the part of a sample that its
// two forerunners do not predict (the second difference) is no larger at `at` and just after it
// than anywhere in the 20 ms around. A jump in the wave stands out there; noise and notes do not.
bool smoothThrough(const std::vector<double>& s, size_t at) {
    const size_t n = s.size(), reach = kSampleRate / 50;
    auto surprise = [&](size_t i) {
        // Zero on a straight line and large at a jump: 1, 2, 3 gives 0, but 0, 1, 9 gives 7.
        // Adding n before stepping back keeps the unsigned index from wrapping below zero when i
        // is 0 or 1.
        return std::abs(s[i % n] - 2 * s[(i + n - 1) % n] + s[(i + n - 2) % n]);
    };
    // These are the two second differences that span the step from sample at - 1 to sample at.
    // Starting from n + at leaves room to subtract the reach below, which needs a loop of at least
    // 20 ms when at is 0.
    const double there = std::max(surprise(n + at), surprise(n + at + 1));
    double around = 0;
    for (size_t i = n + at - reach; i <= n + at + reach; ++i) {
        // Skips at - 1 to at + 2, so that a jump at the joint cannot raise the very limit it is
        // measured against.
        if (i + 1 < n + at || i > n + at + 2) around = std::max(around, surprise(i));
    }
    return there <= around;
}

// ---------------------------------------------------------------------------------------------

enum class Texture { Tonal, Noisy };

// One row of expectations. The active bounds are read only when loops is false, so looping rows
// leave them at 0. The table uses designated initialisers, which must follow the order of the
// fields here.
struct SoundCase {
    const char* name;
    const char* file;
    double peakDb;                  // the sample peak, dBFS
    bool loops;                     // runs on from its end into its start
    double centroidLo, centroidHi;  // Hz: where its energy sits
    Texture texture;
    double activeLoMs, activeHiMs;  // how long it is heard (one-shots)
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected peaks come from the synthesiser's own constants, so changing a level there moves the
// table with it.
constexpr double kFx = assetgen::kEffectPeakDb, kMusic = assetgen::kMusicPeakDb;

// clang-format off
constexpr SoundCase kSoundCases[] = {
    {.name = "click_is_a_brief_tick", .file = "click.mp3", .peakDb = kFx, .loops = false, .centroidLo = 1000, .centroidHi = 6000, .texture = Texture::Tonal, .activeLoMs = 5, .activeHiMs = 50},
    {.name = "tap_is_a_short_pop", .file = "tap_sound.mp3", .peakDb = kFx, .loops = false, .centroidLo = 500, .centroidHi = 2000, .texture = Texture::Tonal, .activeLoMs = 40, .activeHiMs = 200},
    {.name = "touch_is_a_short_pop", .file = "touch.mp3", .peakDb = kFx, .loops = false, .centroidLo = 500, .centroidHi = 2000, .texture = Texture::Tonal, .activeLoMs = 40, .activeHiMs = 200},
    {.name = "shutter_is_noisy_clacks", .file = "camera_Click.wav", .peakDb = kFx, .loops = false, .centroidLo = 1200, .centroidHi = 6000, .texture = Texture::Noisy, .activeLoMs = 80, .activeHiMs = 160},
    {.name = "play_button_rises", .file = "play_btn.mp3", .peakDb = kFx, .loops = false, .centroidLo = 800, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 150, .activeHiMs = 300},
    {.name = "hub_tap_is_two_notes", .file = "level_viewtap.mp3", .peakDb = kFx, .loops = false, .centroidLo = 700, .centroidHi = 2500, .texture = Texture::Tonal, .activeLoMs = 150, .activeHiMs = 300},
    {.name = "item_change_swishes", .file = "texture_change.mp3", .peakDb = kFx, .loops = false, .centroidLo = 1500, .centroidHi = 5000, .texture = Texture::Noisy, .activeLoMs = 150, .activeHiMs = 300},
    {.name = "well_done_is_a_word", .file = "done.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 300, .activeHiMs = 400},
    {.name = "cool_is_a_word", .file = "cool.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 300, .activeHiMs = 400},
    {.name = "nice_is_a_word", .file = "nice1.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 300, .activeHiMs = 400},
    {.name = "pretty_is_a_word", .file = "pretty.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 380, .activeHiMs = 500},
    {.name = "oh_wow_is_a_word", .file = "ohwow.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 380, .activeHiMs = 500},
    {.name = "perfect_is_a_word", .file = "Perfect.mp3", .peakDb = kFx, .loops = false, .centroidLo = 400, .centroidHi = 3000, .texture = Texture::Tonal, .activeLoMs = 380, .activeHiMs = 500},
    {.name = "sparkle_glitters_high", .file = "Particle_sound.mp3", .peakDb = kFx, .loops = false, .centroidLo = 1500, .centroidHi = 5000, .texture = Texture::Tonal, .activeLoMs = 200, .activeHiMs = 400},
    {.name = "cream_is_a_low_squelch", .file = "Cream_playing.mp3", .peakDb = kFx, .loops = true, .centroidLo = 300, .centroidHi = 1500, .texture = Texture::Noisy, .activeLoMs = 0, .activeHiMs = 0},
    {.name = "shower_is_a_bright_hiss", .file = "shower.mp3", .peakDb = kFx, .loops = true, .centroidLo = 2000, .centroidHi = 5000, .texture = Texture::Noisy, .activeLoMs = 0, .activeHiMs = 0},
    {.name = "towel_is_a_rub", .file = "towel_playing.mp3", .peakDb = kFx, .loops = true, .centroidLo = 600, .centroidHi = 2500, .texture = Texture::Noisy, .activeLoMs = 0, .activeHiMs = 0},
    {.name = "dryer_is_a_low_hum", .file = "steam_playing.mp3", .peakDb = kFx, .loops = true, .centroidLo = 200, .centroidHi = 1200, .texture = Texture::Tonal, .activeLoMs = 0, .activeHiMs = 0},
    {.name = "tune_is_quieter_than_effects", .file = "indian.mp3", .peakDb = kMusic, .loops = true, .centroidLo = 300, .centroidHi = 1500, .texture = Texture::Tonal, .activeLoMs = 0, .activeHiMs = 0},
};
// clang-format on

class ManifestSound : public testing::TestWithParam<SoundCase> {};

// Runs once for each row of kSoundCases. The fatal checks come first because the rest dereferences
// the row and indexes into the samples. The first synthesis supplies the error, the loop flag and
// the joint; the measurements use the scaled copy from samplesOf().
TEST_P(ManifestSound, HasItsLevelSeamAndCharacter) {
    const SoundCase& c = GetParam();
    const Asset* row = realManifest().find(c.file);
    ASSERT_NE(row, nullptr) << c.file;
    assetgen::Sound sound = synthesiseSound(*row);
    ASSERT_EQ(sound.error, "");
    EXPECT_EQ(sound.loops, c.loops);
    const std::vector<double> s = samplesOf(c.file);
    // Lengths round to the nearest sample, halves upwards: 0.25 s is 5512.5 samples and must give
    // 5513.
    ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(row->seconds * kSampleRate)));

    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(db(peak), c.peakDb, 0.1);
    EXPECT_LT(peak, 1.0) << "clipped";

    std::vector<double> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The step that 99 percent of neighbouring samples stay within. Taking the maximum instead
    // would let one click anywhere in the sound excuse a click at the seam.
    const double usualStep = steps[steps.size() * 99 / 100];
    if (c.loops) {
        // From the last sample into the first is a step like any other, and the wave runs on
        // smoothly there and through the joint its synthesis looped at.
        EXPECT_LE(std::abs(s.back() - s.front()), usualStep);
        // Position 0 is the wrap itself, judged from the last two samples and the first two.
        EXPECT_TRUE(smoothThrough(s, 0));
        EXPECT_TRUE(smoothThrough(s, sound.joint)) << "at the joint, sample " << sound.joint;
    } else {
        // Starts and ends in silence, so no play of it clicks.
        EXPECT_LT(std::abs(s.front()), 0.001);
        // Root mean square of the last 5 ms; -50 dB is about 0.003 of full scale.
        EXPECT_LT(db(rms(s, s.size() - kSampleRate / 200, kSampleRate / 200)), -50);
        const double heard = activeMs(s);
        EXPECT_GE(heard, c.activeLoMs);
        EXPECT_LE(heard, c.activeHiMs);
    }

    const std::vector<double> p = power(s);
    EXPECT_GE(centroid(p), c.centroidLo);
    EXPECT_LE(centroid(p), c.centroidHi);
    if (c.texture == Texture::Tonal) {
        // The same threshold divides both textures, so a sound must fall on the side its case
        // names.
        EXPECT_LT(flatness(p), 0.05);
    } else {
        EXPECT_GT(flatness(p), 0.05);
    }
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestSound, testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every sound row of the manifest has a case above.
TEST(ManifestSounds, EveryRowIsCheckedAbove) {
    // Holds std::string rather than const char* so that names compare by their text and not by
    // address. The opposite mismatch, a case without a row, fails in ManifestSound.
    std::set<std::string> checked;
    for (const SoundCase& c : kSoundCases) checked.insert(c.file);
    for (const Asset& a : realManifest().assets) {
        if (a.kind == AssetKind::Sound || a.kind == AssetKind::Music) {
            EXPECT_TRUE(checked.count(a.name)) << a.name;
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(ShutterSound, ClacksTwiceAsTheBladeOpensAndCloses) {
    const std::vector<double> s = samplesOf("camera_Click.wav");
    // Finer than the 5 ms frames of activeMs(), because the two onsets are to be placed in time.
    const size_t frame = kSampleRate / 500;  // 2 ms
    std::vector<double> levels;
    for (size_t i = 0; i + frame <= s.size(); i += frame) levels.push_back(db(rms(s, i, frame)));
    const double top = *std::max_element(levels.begin(), levels.end());
    // Bursts: runs of frames within 10 dB of the loudest.
    std::vector<double> onsetsMs;
    bool inBurst = false;
    for (size_t k = 0; k < levels.size(); ++k) {
        const bool loud = levels[k] > top - 10;
        if (loud && !inBurst) onsetsMs.push_back(2.0 * static_cast<double>(k));
        // A burst opens within 10 dB of the top but closes only at 20 dB below it, so a ragged
        // decay is not counted twice. With the top at -15, levels of -16, -28, -24, -40, -22 give
        // onsets at frames 0 and 4, that is at 0 and 8 ms.
        inBurst = loud || (inBurst && levels[k] > top - 20);
    }
    // Fatal, because the lines below read both onsets.
    ASSERT_EQ(onsetsMs.size(), 2u);
    EXPECT_GE(onsetsMs[1] - onsetsMs[0], 50);
    EXPECT_LE(onsetsMs[1] - onsetsMs[0], 120);
}

TEST(DryerSound, HumsAtItsMotorPitch) {
    const Asset* row = realManifest().find("steam_playing.mp3");
    ASSERT_NE(row, nullptr);
    // The pitch comes from the manifest row, so retuning the dryer there needs no change here.
    const double hz = std::stod(row->attr("hz"));
    const std::vector<double> p = power(samplesOf("steam_playing.mp3"));
    EXPECT_NEAR(strongestHz(p, 50, 5000), hz, hz * 0.02);
}

// The tune's eighth notes: the melody moves over several notes of the major scale on its tonic.
TEST(TuneSound, CarriesAMelodyInItsKey) {
    const Asset* row = realManifest().find("indian.mp3");
    ASSERT_NE(row, nullptr);
    const double tonic = std::stod(row->attr("hz"));
    const std::vector<double> s = samplesOf("indian.mp3");
    // One slot for each of the loop's sixteen eighth notes, counted from the start of the tune.
    const size_t slot = s.size() / 16;
    const std::set<int> major{0, 2, 4, 5, 7, 9, 11};
    std::set<int> notes;
    for (size_t k = 0; k < 16; ++k) {
        // Measures one frame, about 93 ms, from the start of each slot, and takes only a peak
        // between 400 and 1000 Hz as the melody.
        const double hz = strongestHz(power(s, k * slot, k * slot + kFrame), 400, 1000);
        // Distance from the tonic in semitones: a ratio of 1.5 gives 7.02, which rounds to 7, a
        // fifth.
        const int semitone = static_cast<int>(std::lround(12 * std::log2(hz / tonic)));
        // The remainder of a negative number is negative in C++, so 12 is added before the second
        // remainder: -5 becomes 7 and still matches the scale.
        EXPECT_TRUE(major.count(((semitone % 12) + 12) % 12)) << "slot " << k << ": " << hz;
        notes.insert(semitone);
    }
    // Keeps a drone on the tonic from passing. The set holds unfolded semitones, so the same note
    // an octave apart counts twice.
    EXPECT_GE(notes.size(), 5u);
}

// A voice's pitch, by autocorrelation over 40 ms at its loudest.
double voicePitch(const std::vector<double>& s) {
    const size_t window = kSampleRate / 25;
    size_t loudest = 0;
    double top = 0;
    // Windows of 882 samples advance by a quarter of their length, and on a tie the earliest one
    // stays.
    for (size_t i = 0; i + window <= s.size(); i += window / 4) {
        if (double r = rms(s, i, window); r > top) {
            top = r;
            loudest = i;
        }
    }
    // Sums the products of the window with the sound shifted by `lag`, which is largest when the
    // shift matches a whole number of periods. Products that would reach past the end are left
    // out.
    auto corr = [&](size_t lag) {
        double sum = 0;
        for (size_t i = loudest; i < loudest + window && i + lag < s.size(); ++i) {
            sum += s[i] * s[i + lag];
        }
        return sum;
    };
    // Lags of 27 to 220 samples cover pitches from about 817 Hz down to 100 Hz.
    const size_t lo = kSampleRate / 800, hi = kSampleRate / 100;
    double best = 0;
    for (size_t lag = lo; lag <= hi; ++lag) best = std::max(best, corr(lag));
    // The shortest lag near the best: its multiples correlate as well.
    for (size_t lag = lo; lag <= hi; ++lag) {
        // A 300 Hz voice repeats every 73.5 samples, so a lag of 147 may fit better than 73 or 74;
        // accepting 85 percent of the best lets the short one win, not a note an octave too low.
        // The neighbour checks demand a local peak, since otherwise the search would stop on the
        // slope leading up to it.
        if (corr(lag) >= 0.85 * best && corr(lag) >= corr(lag - 1) && corr(lag) >= corr(lag + 1)) {
            return static_cast<double>(kSampleRate) / static_cast<double>(lag);
        }
    }
    // No lag qualified; 0 fails the lower bounds in the test.
    return 0;
}

struct VoiceCase {
    const char* name;
    const char* file;
};
void PrintTo(const VoiceCase& c, std::ostream* os) {
    *os << c.name;
}
// clang-format off
constexpr VoiceCase kVoiceCases[] = {
    {.name = "well_done", .file = "done.mp3"},
    {.name = "cool", .file = "cool.mp3"},
    {.name = "nice", .file = "nice1.mp3"},
    {.name = "pretty", .file = "pretty.mp3"},
    {.name = "oh_wow", .file = "ohwow.mp3"},
    {.name = "perfect", .file = "Perfect.mp3"},
};
// clang-format on

class CheerSound : public testing::TestWithParam<VoiceCase> {};

// Sung at a child's pitch: around half the row's hz (the chime under it sits at the row's hz),
// rising by up to a third at the cheer's peak.
TEST_P(CheerSound, IsSungAtAChildsPitch) {
    const Asset* row = realManifest().find(GetParam().file);
    ASSERT_NE(row, nullptr);
    const std::vector<double> s = samplesOf(GetParam().file);
    const double pitch = voicePitch(s);
    // For a row at 700 Hz the voice is expected at 350 Hz, and pitches from 315 to 472.5 Hz pass.
    // A major third up is a factor of 1.26, so 1.35 leaves some room above it.
    const double voiceHz = std::stod(row->attr("hz")) / 2;
    EXPECT_GE(pitch, 0.9 * voiceHz);
    EXPECT_LE(pitch, 1.35 * voiceHz);
    // Fixed limits that do not depend on the row, so an hz value outside a child's range fails
    // even when the voice follows it.
    EXPECT_GE(pitch, 220);
    EXPECT_LE(pitch, 600);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheerSound, testing::ValuesIn(kVoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The upper edge is excluded, so two bands that meet at a frequency never count a bin twice.
double bandPower(const std::vector<double>& p, double lo, double hi) {
    double sum = 0;
    for (size_t k = 0; k < p.size(); ++k) sum += binHz(k) >= lo && binHz(k) < hi ? p[k] : 0;
    return sum;
}

// Builds a voice row by hand in which only the word varies, so differences between two results
// come from the vowel alone.
std::vector<double> spoken(const char* say) {
    Asset a;
    a.name = "a.mp3";
    a.seconds = 0.5;
    a.attrs = {{"hz", "700"}, {"kind", "voice"}, {"say", say}};
    std::vector<double> out;
    for (int16_t v : synthesiseSound(a).samples) out.push_back(v / kFullScale);
    return out;
}

// The vowels are shaped by their formants: sung on one pitch over the same chime, "ee" carries
// far more energy up where its second formant lies than "oo", whose formants both sit low, and
// "ah" has its first formant higher than both.
TEST(CheerSounds, VowelsAreToldApartByTheirFormants) {
    const std::vector<double> ee = power(spoken("i")), oo = power(spoken("u")),
                              ah = power(spoken("a"));
    // A ratio of two bands in the same sound, so overall loudness cancels out and only the shape
    // of the spectrum is compared.
    auto high = [](const std::vector<double>& p) {
        return bandPower(p, 2400, 3600) / bandPower(p, 150, 1200);
    };
    EXPECT_GT(high(ee), 5 * high(oo));
    auto upperFirst = [](const std::vector<double>& p) {
        return bandPower(p, 700, 1100) / bandPower(p, 150, 500);
    };
    EXPECT_GT(upperFirst(ah), 3 * upperFirst(ee));
    EXPECT_GT(upperFirst(ah), 3 * upperFirst(oo));
}

// ---------------------------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    AssetKind kind;
    const char* kindAttr;  // "" for none
    const char* say;       // "" for none
    // Matched as a substring, so the wording around it may change. An empty string marks a row
    // that must succeed.
    const char* error;     // part of the expected error
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}
// clang-format off
constexpr FaultCase kFaultCases[] = {
    {.name = "sound_without_kind", .kind = AssetKind::Sound, .kindAttr = "", .say = "", .error = "needs kind="},
    {.name = "unknown_kind", .kind = AssetKind::Sound, .kindAttr = "beep", .say = "", .error = "unknown kind 'beep'"},
    {.name = "voice_without_word", .kind = AssetKind::Sound, .kindAttr = "voice", .say = "", .error = "needs say="},
    {.name = "voice_with_unknown_sound", .kind = AssetKind::Sound, .kindAttr = "voice", .say = "kuz", .error = "no sound for 'z'"},
    {.name = "voice_without_vowel", .kind = AssetKind::Sound, .kindAttr = "voice", .say = "st", .error = "needs a vowel"},
    {.name = "word_for_a_kind_without_voice", .kind = AssetKind::Sound, .kindAttr = "tap", .say = "kul", .error = "for kind=voice only"},
    {.name = "music_is_a_tune_by_default", .kind = AssetKind::Music, .kindAttr = "", .say = "", .error = ""},
};
// clang-format on

class SoundFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SoundFault, IsReportedWithoutSamples) {
    const FaultCase& c = GetParam();
    Asset a;
    a.name = "a.mp3";
    a.kind = c.kind;
    a.seconds = 0.5;
    a.attrs["hz"] = "440";
    // An empty table entry leaves the attribute out altogether, so the case tests a missing
    // attribute and not an empty one.
    if (*c.kindAttr) a.attrs["kind"] = c.kindAttr;
    if (*c.say) a.attrs["say"] = c.say;
    assetgen::Sound sound = synthesiseSound(a);
    if (*c.error) {
        EXPECT_NE(sound.error.find(c.error), std::string::npos) << sound.error;
        // A row that fails must yield no samples at all, not a partly made sound.
        EXPECT_TRUE(sound.samples.empty());
    } else {
        EXPECT_EQ(sound.error, "");
        EXPECT_EQ(sound.samples.size(), static_cast<size_t>(kSampleRate / 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundFault, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows far shorter than any sound of the set (one sample, a few milliseconds) still give their
// length, for every kind and word.
TEST(SoundKinds, MakeRowsOfAnyLength) {
    for (const char* kind : {"click", "tap", "shutter", "rise", "marimba", "swish", "sparkle",
                             "voice", "water", "foam", "rub", "hum", "tune"}) {
        // At 22050 Hz these are one sample, about 4.5 ms and 100 ms.
        for (size_t samples : {size_t{1}, size_t{100}, size_t{kSampleRate / 10}}) {
            SCOPED_TRACE(std::string(kind) + " of " + std::to_string(samples));
            Asset a;
            a.name = "a.mp3";
            // Dividing by the rate must round back to exactly the same count in the synthesiser,
            // even for a single sample.
            a.seconds = static_cast<double>(samples) / kSampleRate;
            a.attrs = {{"hz", "300"}, {"kind", kind}};
            // Only voice rows get a word, because say= on any other kind is an error, as the fault
            // cases show.
            if (std::string(kind) == "voice") a.attrs["say"] = "perfekt";
            assetgen::Sound sound = synthesiseSound(a);
            EXPECT_EQ(sound.error, "");
            EXPECT_EQ(sound.samples.size(), samples);
        }
    }
}

}  // namespace
