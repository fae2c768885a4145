// The placeholder set's sounds; see Sounds.h.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string_view>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;
constexpr double kTopHz = 10000;  // partials above this would fold back below the Nyquist

using Buffer = std::vector<double>;

// A fixed-seed generator: the same file name always gives the same noise.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    double uniform() {  // [0, 1)
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    double white() { return 2 * uniform() - 1; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

uint64_t seedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Robert Bristow-Johnson's biquads; the coefficients may change while the state runs on.
struct Biquad {
    enum Type { LowPass, HighPass, BandPass };
    Type type = LowPass;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    Biquad(Type t, double hz, double q) : type(t) { tune(hz, q); }
    void tune(double hz, double q) {
        const double w = kTwoPi * std::min(hz, 0.45 * kSampleRate) * kDt;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        switch (type) {
            case LowPass:
                b0 = b2 = (1 - c) / 2 / a0;
                b1 = (1 - c) / a0;
                break;
            case HighPass:
                b0 = b2 = (1 + c) / 2 / a0;
                b1 = -(1 + c) / a0;
                break;
            case BandPass:  // 0 dB at the centre
                b0 = alpha / a0;
                b1 = 0;
                b2 = -alpha / a0;
                break;
        }
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A formant: Klatt's two-pole resonator, unity gain at 0 Hz.
struct Resonator {
    double a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
    void tune(double hz, double bandwidth) {
        c = -std::exp(-kTwoPi * bandwidth * kDt);
        b = 2 * std::exp(-std::numbers::pi * bandwidth * kDt) * std::cos(kTwoPi * hz * kDt);
        a = 1 - b - c;
    }
    double operator()(double x) {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

double decay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}
double ramp(double t, double seconds) {
    return std::clamp(t / seconds, 0.0, 1.0);
}
double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// The nearest frequency that fits a whole number of cycles into a loop.
double wholeCycles(double hz, double seconds) {
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

size_t sampleAt(double seconds) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * kSampleRate)));
}

// Adds f(u) for u = 0 .. seconds from `start` on; a loop wraps round to its start.
template <class F>
void addEvent(Buffer& s, bool wrap, double start, double seconds, F&& f) {
    const size_t i0 = sampleAt(start), len = sampleAt(seconds);
    for (size_t k = 0; k < len; ++k) {
        size_t i = i0 + k;
        if (i >= s.size()) {
            if (!wrap) break;
            i %= s.size();
        }
        s[i] += f(static_cast<double>(k) * kDt);
    }
}

// Adds amp·e^(-u/tau)·sin(2π·hz·u) from `start` on, by rotation (cheap for long ringing). It
// swells in over its first millisecond, as a struck thing does, rather than with a kink.
void addPartial(Buffer& s, bool wrap, double start, double hz, double amp, double tau) {
    if (hz >= kTopHz || amp == 0) return;
    const double r = std::exp(-kDt / tau), c = std::cos(kTwoPi * hz * kDt),
                 sn = std::sin(kTwoPi * hz * kDt);
    double re = amp, im = 0;
    addEvent(s, wrap, start, 7 * tau, [&](double u) {
        const double v = im * smooth(u / 0.001);
        const double nre = r * (re * c - im * sn);
        im = r * (re * sn + im * c);
        re = nre;
        return v;
    });
}

// A struck bar or bell: partials at the given ratios, the higher ones dying sooner.
struct Partial {
    double ratio, amp, tauScale;
};
void addStrike(Buffer& s, bool wrap, double start, double hz, double amp, double tau,
               std::initializer_list<Partial> partials) {
    for (const Partial& p : partials) {
        addPartial(s, wrap, start, hz * p.ratio, amp * p.amp, tau * p.tauScale);
    }
}
constexpr std::initializer_list<Partial> kBell = {{1, 1, 1}, {2.76, 0.35, 0.45}, {5.4, 0.15, 0.2}};

// Runs a stateful filter twice round a loop and keeps the second pass: it starts in the state the
// end leaves, so the loop has no seam.
template <class F>
void filterLooped(Buffer& x, F&& f) {
    for (double v : x) f(v);
    for (double& v : x) v = f(v);
}

void normalise(Buffer& s, double peak) {
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    if (top > 0) {
        for (double& v : s) v *= peak / top;
    }
}

Buffer whiteNoise(size_t n, Noise& noise) {
    Buffer w(n);
    for (double& v : w) v = noise.white();
    return w;
}

struct Row {
    double hz = 440, seconds = 0;
    size_t n = 0;
    std::string say;
    Noise noise{0};
};

using Maker = std::string (*)(Row&, Buffer&);

// ---------------------------------------------------------------------------------------------
// One-shots

std::string click(Row& r, Buffer& s) {
    Biquad hiss(Biquad::HighPass, 2500, 0.7);
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double body = decay(t, 0.012) * std::sin(kTwoPi * r.hz * t) +
                            0.45 * decay(t, 0.005) * std::sin(kTwoPi * 2.76 * r.hz * t);
        s[i] = ramp(t, 0.0005) * (body + 0.8 * decay(t, 0.0015) * hiss(r.noise.white()));
    }
    return "";
}

// A soft pop: the pitch rises into the note as a bubble's does.
std::string tap(Row& r, Buffer& s) {
    Biquad tick(Biquad::LowPass, 3000, 0.7);
    double phase = 0;
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        phase += kTwoPi * r.hz * (0.55 + 0.45 * (1 - decay(t, 0.012))) * kDt;
        s[i] = ramp(t, 0.002) * decay(t, 0.035) * (std::sin(phase) + 0.2 * std::sin(2 * phase)) +
               0.3 * decay(t, 0.002) * tick(r.noise.white());
    }
    return "";
}

// Two clacks, the blade opening and closing, with a little spring whirr between.
std::string shutter(Row& r, Buffer& s) {
    struct Clack {
        double at, gain, tone;
    };
    for (const Clack& c : {Clack{0.004, 1.0, 1.0}, Clack{0.085, 0.8, 0.85}}) {
        Biquad body(Biquad::BandPass, r.hz * c.tone, 1.2), edge(Biquad::BandPass, 5200, 2);
        addEvent(s, false, c.at, 0.06, [&](double u) {
            const double w = r.noise.white();
            return c.gain * (body(w) * decay(u, 0.004) * 2 + edge(w) * decay(u, 0.0025) * 1.2 +
                             0.35 * decay(u, 0.012) * std::sin(kTwoPi * 3150 * c.tone * u) +
                             0.3 * decay(u, 0.02) * std::sin(kTwoPi * r.hz * 0.25 * c.tone * u));
        });
    }
    Biquad whirr(Biquad::BandPass, 900, 3);
    addEvent(s, false, 0.015, 0.06, [&](double u) {
        return 0.25 * std::pow(std::sin(std::numbers::pi * u / 0.06), 2) * whirr(r.noise.white());
    });
    return "";
}

// An upward "bwip" an octave up, topped by a bell.
std::string rise(Row& r, Buffer& s) {
    double phase = 0;
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        phase += kTwoPi * r.hz * (2 - decay(t, 0.04)) * kDt;
        s[i] = ramp(t, 0.004) * decay(t, 0.09) *
               (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
    }
    addStrike(s, false, 0.07, r.hz * 3, 0.5, 0.08, kBell);
    return "";
}

// Two mallet strokes a fifth apart.
std::string marimba(Row& r, Buffer& s) {
    Biquad mallet(Biquad::LowPass, 4000, 0.7);
    for (const auto& [at, ratio] : {std::pair{0.0, 1.0}, std::pair{0.075, 1.5}}) {
        addStrike(s, false, at, r.hz * ratio, 1, 0.11,
                  {{1, 1, 1}, {4, 0.35, 0.27}, {9.8, 0.08, 0.09}});
        addEvent(s, false, at, 0.01,
                 [&](double u) { return 0.2 * decay(u, 0.0015) * mallet(r.noise.white()); });
    }
    return "";
}

// A magic swoosh: a band of noise sweeping up, ending on two glints.
std::string swish(Row& r, Buffer& s) {
    constexpr double kSweep = 0.24;
    Biquad band(Biquad::BandPass, 500, 1.5);
    addEvent(s, false, 0, kSweep, [&](double u) {
        const double p = u / kSweep;
        band.tune(500 * std::pow(12.0, p), 1.5);
        return std::pow(std::sin(std::numbers::pi * p), 2) * band(r.noise.white()) * 1.6;
    });
    addStrike(s, false, 0.17, r.hz * 2, 0.35, 0.05, kBell);
    addStrike(s, false, 0.2, r.hz * 3, 0.3, 0.05, kBell);
    return "";
}

// Glittering pings on a pentatonic scale over a faint high shimmer.
std::string sparkle(Row& r, Buffer& s) {
    constexpr double kScale[] = {1, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2, 9.0 / 4, 5.0 / 2, 3};
    constexpr int kPings = 12;
    for (int k = 0; k < kPings; ++k) {
        const double at = 0.2 * k / kPings + r.noise.range(0, 0.012);
        const double hz = r.hz * kScale[static_cast<size_t>(r.noise.uniform() * std::size(kScale))];
        addStrike(s, false, at, hz, r.noise.range(0.5, 1), r.noise.range(0.035, 0.06),
                  {{1, 1, 1}, {2.01, 0.25, 0.5}});
    }
    Biquad air(Biquad::HighPass, 6000, 0.7);
    addEvent(s, false, 0, r.seconds, [&](double u) {
        return 0.15 * ramp(u, 0.02) * decay(u, 0.12) * air(r.noise.white());
    });
    return "";
}

// ---------------------------------------------------------------------------------------------
// Voice: a child's cheer sung from a small table of speech sounds (a pulse source through a
// cascade of formants, noise bands for the consonants), over a rising chime.

enum class PhoneType { Vowel, Voiced, Stop, Fricative };

struct Phone {
    char letter;
    PhoneType type;
    double f1, f2, f3;  // formant targets, Hz
    double voice;       // voicing, 0..1
    double seconds;     // length before fitting; vowels share what the consonants leave
    double noiseHz = 0, noiseQ = 1, noise = 0;  // the consonant's noise band
};

// clang-format off
constexpr Phone kPhones[] = {
    {.letter = 'a', .type = PhoneType::Vowel, .f1 = 820, .f2 = 1300, .f3 = 2850, .voice = 1, .seconds = 0},
    {.letter = 'e', .type = PhoneType::Vowel, .f1 = 600, .f2 = 2100, .f3 = 2950, .voice = 1, .seconds = 0},
    {.letter = 'i', .type = PhoneType::Vowel, .f1 = 330, .f2 = 2650, .f3 = 3300, .voice = 0.9, .seconds = 0},
    {.letter = 'o', .type = PhoneType::Vowel, .f1 = 500, .f2 = 900, .f3 = 2700, .voice = 1, .seconds = 0},
    {.letter = 'u', .type = PhoneType::Vowel, .f1 = 360, .f2 = 900, .f3 = 2600, .voice = 0.9, .seconds = 0},
    {.letter = 'l', .type = PhoneType::Voiced, .f1 = 380, .f2 = 1150, .f3 = 2900, .voice = 0.55, .seconds = 0.055},
    {.letter = 'w', .type = PhoneType::Voiced, .f1 = 320, .f2 = 720, .f3 = 2400, .voice = 0.6, .seconds = 0.05},
    {.letter = 'n', .type = PhoneType::Voiced, .f1 = 280, .f2 = 1650, .f3 = 2650, .voice = 0.4, .seconds = 0.06},
    {.letter = 'r', .type = PhoneType::Voiced, .f1 = 460, .f2 = 1250, .f3 = 1750, .voice = 0.7, .seconds = 0.05},
    {.letter = 'd', .type = PhoneType::Stop, .f1 = 300, .f2 = 1700, .f3 = 2700, .voice = 0.15, .seconds = 0.04, .noiseHz = 3600, .noiseQ = 1.5, .noise = 0.2},
    {.letter = 'k', .type = PhoneType::Stop, .f1 = 300, .f2 = 1900, .f3 = 2700, .voice = 0, .seconds = 0.06, .noiseHz = 2300, .noiseQ = 2, .noise = 0.35},
    {.letter = 'p', .type = PhoneType::Stop, .f1 = 300, .f2 = 900, .f3 = 2400, .voice = 0, .seconds = 0.05, .noiseHz = 1100, .noiseQ = 0.8, .noise = 0.25},
    {.letter = 't', .type = PhoneType::Stop, .f1 = 300, .f2 = 1800, .f3 = 2800, .voice = 0, .seconds = 0.05, .noiseHz = 4500, .noiseQ = 1.5, .noise = 0.3},
    {.letter = 's', .type = PhoneType::Fricative, .f1 = 300, .f2 = 1800, .f3 = 2800, .voice = 0, .seconds = 0.09, .noiseHz = 6500, .noiseQ = 2.5, .noise = 0.3},
    {.letter = 'f', .type = PhoneType::Fricative, .f1 = 300, .f2 = 1200, .f3 = 2600, .voice = 0, .seconds = 0.075, .noiseHz = 3000, .noiseQ = 0.5, .noise = 0.12},
};
// clang-format on

constexpr double kChildFormants = 1.12;  // a child's shorter vocal tract
constexpr double kSpeechPart = 0.92;     // of the row's length; the chime rings out after
constexpr double kStopClosure = 0.6;     // part of a stop held silent before its burst

const Phone* phoneOf(char c) {
    for (const Phone& p : kPhones) {
        if (p.letter == c) return &p;
    }
    return nullptr;
}

struct Segment {
    const Phone* phone;
    double start, end;
};

std::string voice(Row& r, Buffer& s) {
    if (r.say.empty()) return "voice needs say=";
    std::vector<Segment> plan;
    double consonants = 0;
    int vowels = 0;
    for (char c : r.say) {
        const Phone* p = phoneOf(c);
        if (!p) return std::string("say= has no sound for '") + c + "'";
        plan.push_back({p, 0, 0});
        consonants += p->seconds;
        vowels += p->type == PhoneType::Vowel;
    }
    if (!vowels) return "say= needs a vowel";
    const double speech = kSpeechPart * r.seconds;
    const double squeeze = std::min(1.0, 0.5 * speech / std::max(consonants, 1e-9));
    const double vowelSeconds = (speech - consonants * squeeze) / vowels;
    double at = 0;
    for (Segment& seg : plan) {
        seg.start = at;
        at += seg.phone->type == PhoneType::Vowel ? vowelSeconds : seg.phone->seconds * squeeze;
        seg.end = at;
    }

    const double f0 = r.hz / 2;
    Buffer voiced(r.n, 0), noisy(r.n, 0);
    Resonator formant[4];
    Biquad band(Biquad::BandPass, 1000, 1);
    double f[3] = {plan[0].phone->f1, plan[0].phone->f2, plan[0].phone->f3};
    double amp = 0, noiseLevel = 0, phase = 0;
    size_t segment = 0;
    const Segment* tuned = nullptr;
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        while (segment + 1 < plan.size() && t >= plan[segment].end) ++segment;
        const Segment& seg = plan[segment];
        const Phone& ph = *seg.phone;
        const bool speaking = t < speech;
        const double u = t - seg.start, len = seg.end - seg.start;

        // Targets glide: formants over 18 ms (coarticulation), loudness over 6 ms.
        double targetAmp = speaking ? ph.voice : 0;
        double noiseAmp = 0;
        if (speaking && ph.type == PhoneType::Stop) {
            const double released = u - kStopClosure * len;
            if (released < 0) {
                targetAmp = ph.voice;
            } else {
                noiseAmp = ph.noise * (decay(released, 0.006) + 0.3 * decay(released, 0.03));
                targetAmp = 0;
            }
        } else if (speaking && ph.type == PhoneType::Fricative) {
            noiseAmp = ph.noise * std::sin(std::numbers::pi * std::clamp(u / len, 0.0, 1.0));
        }
        const double targets[3] = {ph.f1, ph.f2, ph.f3};
        const double glide = 1 - std::exp(-kDt / 0.018);
        for (int k = 0; k < 3; ++k) f[k] += (targets[k] - f[k]) * glide;
        amp += (targetAmp - amp) * (1 - std::exp(-kDt / 0.006));

        // The cheer's tune: up to a peak a third of the way in, then down.
        const double p = std::clamp(t / speech, 0.0, 1.0);
        const double hat = p < 0.3 ? std::sin(std::numbers::pi / 2 * p / 0.3)
                                   : std::cos(std::numbers::pi / 2 * (p - 0.3) / 0.7);
        const double pitch = f0 * (0.95 + 0.35 * hat) * (1 + 0.015 * std::sin(kTwoPi * 6 * t));
        phase = std::fmod(phase + kTwoPi * pitch * kDt, kTwoPi);
        double source = 0;
        const int harmonics = static_cast<int>(5500 / pitch);
        for (int k = 1; k <= harmonics; ++k) source += std::sin(k * phase) / k;
        source += 0.03 * r.noise.white();

        formant[0].tune(f[0] * kChildFormants, 90);
        formant[1].tune(f[1] * kChildFormants, 120);
        formant[2].tune(f[2] * kChildFormants, 180);
        formant[3].tune(3900, 300);
        double y = amp * source;
        for (Resonator& res : formant) y = res(y);
        voiced[i] = y;

        if (&seg != tuned) {
            tuned = &seg;
            if (ph.noise > 0) band.tune(ph.noiseHz, ph.noiseQ);
        }
        noiseLevel += (noiseAmp - noiseLevel) * (1 - std::exp(-kDt / 0.0015));
        noisy[i] = noiseLevel * band(r.noise.white());
    }
    normalise(voiced, 1);
    for (size_t i = 0; i < r.n; ++i) s[i] = voiced[i] + noisy[i];
    // A rising major arpeggio of bells under the word.
    constexpr double kArpeggio[] = {1, 5.0 / 4, 3.0 / 2, 2};
    for (size_t k = 0; k < std::size(kArpeggio); ++k) {
        addStrike(s, false, 0.05 * static_cast<double>(k), r.hz * kArpeggio[k], 0.22, 0.15, kBell);
    }
    return "";
}

// ---------------------------------------------------------------------------------------------
// Loops: every periodic part fits whole cycles into the loop, noise is filtered round the loop
// and events that run past the end go on at its start.

// A spray of water: hiss with droplets plinking in it.
std::string water(Row& r, Buffer& s) {
    Buffer hiss = whiteNoise(r.n, r.noise);
    filterLooped(hiss, Biquad(Biquad::HighPass, 1000, 0.7));
    filterLooped(hiss, Biquad(Biquad::LowPass, 6500, 0.7));
    const double T = r.seconds;
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        hiss[i] *=
            1 + 0.12 * std::sin(kTwoPi * 3 / T * t) + 0.08 * std::sin(kTwoPi * 7 / T * t + 1);
    }
    normalise(hiss, 1);
    s = hiss;
    const int drops = static_cast<int>(50 * T);
    for (int k = 0; k < drops; ++k) {
        const double at = r.noise.range(0, T), hz = r.hz * r.noise.range(3, 8),
                     amp = r.noise.range(0.25, 0.6);
        double phase = 0;
        addEvent(s, true, at, 0.05, [&](double u) {
            phase += kTwoPi * hz * (1 + 0.8 * u / 0.02) * kDt;
            return amp * ramp(u, 0.001) * decay(u, 0.008) * std::sin(phase);
        });
    }
    return "";
}

// Cream worked into foam: a soft squelch in two strokes, fizzing with tiny bubbles.
std::string foam(Row& r, Buffer& s) {
    const double T = r.seconds;
    auto stroke = [T](double t) { return std::pow(std::sin(std::numbers::pi * 2 * t / T), 2); };
    Buffer squelch = whiteNoise(r.n, r.noise);
    filterLooped(squelch, Biquad(Biquad::BandPass, r.hz * 1.5, 0.8));
    filterLooped(squelch, Biquad(Biquad::LowPass, 1500, 0.7));
    for (size_t i = 0; i < r.n; ++i)
        squelch[i] *= 0.35 + 0.65 * stroke(static_cast<double>(i) * kDt);
    normalise(squelch, 1);
    s = squelch;
    const int bubbles = static_cast<int>(100 * T);
    for (int k = 0; k < bubbles; ++k) {
        const double at = r.noise.range(0, T), hz = r.hz * r.noise.range(3, 9),
                     amp = r.noise.range(0.15, 0.4) * (0.3 + 0.7 * stroke(at));
        double phase = 0;
        addEvent(s, true, at, 0.02, [&](double u) {
            phase += kTwoPi * hz * (2.5 - 1.5 * decay(u, 0.004)) * kDt;
            return amp * ramp(u, 0.0005) * decay(u, 0.003) * std::sin(phase);
        });
    }
    return "";
}

// A towel rubbing back and forth: a swish per stroke, the forward strokes brighter.
std::string rub(Row& r, Buffer& s) {
    const double T = r.seconds;
    constexpr int kStrokes = 4;
    Buffer bright = whiteNoise(r.n, r.noise), dull = whiteNoise(r.n, r.noise);
    filterLooped(bright, Biquad(Biquad::BandPass, r.hz * 2.5, 0.5));
    filterLooped(dull, Biquad(Biquad::LowPass, 500, 0.7));
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double swish = std::pow(std::sin(std::numbers::pi * kStrokes * t / T), 2);
        const double forward = 0.7 + 0.3 * std::cos(kTwoPi * kStrokes / 2 * t / T);
        s[i] = (0.15 + 0.85 * swish) * (forward * bright[i] + 0.5 * dull[i]);
    }
    return "";
}

// A hair dryer: the motor's whine over rushing air with a slight blade flutter.
std::string hum(Row& r, Buffer& s) {
    const double T = r.seconds, f0 = wholeCycles(r.hz, T);
    Buffer motor(r.n, 0);
    double phases[12];
    for (double& p : phases) p = r.noise.range(0, kTwoPi);
    for (size_t i = 0; i < r.n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        double v = 0.5 * std::sin(kTwoPi * f0 / 2 * t);
        for (int k = 1; k <= 10; ++k) {
            const double amp = std::pow(k, -1.2) * (k % 2 ? 1.3 : 1);
            v += amp * std::sin(kTwoPi * f0 * k * t + phases[k]);
        }
        // A neighbour of the second harmonic, one beat a loop: the whine warbles.
        v += 0.15 * std::sin(kTwoPi * (2 * f0 + 1 / T) * t + phases[11]);
        motor[i] = v;
    }
    normalise(motor, 0.6);
    Buffer air = whiteNoise(r.n, r.noise);
    filterLooped(air, Biquad(Biquad::LowPass, 1800, 0.7));
    filterLooped(air, Biquad(Biquad::HighPass, 150, 0.7));
    for (size_t i = 0; i < r.n; ++i) {
        air[i] *= 1 + 0.1 * std::sin(kTwoPi * 8 / T * static_cast<double>(i) * kDt);
    }
    normalise(air, 0.6);
    for (size_t i = 0; i < r.n; ++i) s[i] = motor[i] + air[i];
    return "";
}

// ---------------------------------------------------------------------------------------------
// The tune: a flute melody in two bars over a plucked drone and a hand-drum rhythm. Its notes run
// on eighth-note slots of a 16-slot loop; steps are semitones above the octave over the row's hz.

struct TuneNote {
    int slot, slots, step;
};
// clang-format off
constexpr TuneNote kMelody[] = {
    {.slot = 0, .slots = 1, .step = 7},
    {.slot = 1, .slots = 1, .step = 9},
    {.slot = 2, .slots = 1, .step = 7},
    {.slot = 3, .slots = 1, .step = 4},
    {.slot = 4, .slots = 1, .step = 2},
    {.slot = 5, .slots = 1, .step = 4},
    {.slot = 6, .slots = 2, .step = 7},
    {.slot = 8, .slots = 1, .step = 12},
    {.slot = 9, .slots = 1, .step = 11},
    {.slot = 10, .slots = 1, .step = 9},
    {.slot = 11, .slots = 1, .step = 7},
    {.slot = 12, .slots = 1, .step = 4},
    {.slot = 13, .slots = 1, .step = 2},
    {.slot = 14, .slots = 2, .step = 0},
};
// clang-format on
constexpr int kSlots = 16;

// The drone plucks once a beat (two slots): the fifth below, the tonic twice, the low tonic.
constexpr double kDrone[] = {0.75, 1, 1, 0.5};

// Drum strokes, one a slot, the same in both bars: low drum, high drum ringing, high drum muted.
struct Stroke {
    double low, ring, mute;
};
// clang-format off
constexpr Stroke kBar[] = {
    {.low = 1, .ring = 1, .mute = 0},
    {.low = 0.7, .ring = 0, .mute = 0},
    {.low = 0, .ring = 0.8, .mute = 0},
    {.low = 0, .ring = 0, .mute = 0.7},
    {.low = 0, .ring = 0.8, .mute = 0},
    {.low = 0, .ring = 0, .mute = 0.5},
    {.low = 0.8, .ring = 0.9, .mute = 0},
    {.low = 0, .ring = 0.7, .mute = 0},
};
// clang-format on

std::string tune(Row& r, Buffer& s) {
    const double T = r.seconds, slot = T / kSlots, tonic = r.hz;

    Buffer melody(r.n, 0);
    Biquad breath(Biquad::BandPass, 1500, 1);
    double phase = 0,
           previous = tonic * 2 * std::pow(2.0, kMelody[std::size(kMelody) - 1].step / 12.0);
    for (const TuneNote& note : kMelody) {
        const double hz = tonic * 2 * std::pow(2.0, note.step / 12.0), from = previous;
        const double len = note.slots * slot;
        previous = hz;
        addEvent(melody, true, note.slot * slot, len, [&](double u) {
            // A short glide from the note before, vibrato once the note has settled.
            const double pitch = (from + (hz - from) * smooth(u / 0.04)) *
                                 (1 + 0.005 * ramp(u - 0.12, 0.1) * std::sin(kTwoPi * 5.5 * u));
            phase = std::fmod(phase + kTwoPi * pitch * kDt, kTwoPi);
            const double env = ramp(u, 0.015) * ramp(len - u, 0.03);
            return env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase) +
                          0.04 * breath(r.noise.white()));
        });
    }

    Buffer drone(r.n, 0);
    for (int beat = 0; beat < kSlots / 2; ++beat) {
        const double hz = tonic * kDrone[static_cast<size_t>(beat) % std::size(kDrone)];
        for (int k = 1; k <= 14; ++k) {
            addPartial(drone, true, beat * 2 * slot, hz * k, 1.0 / k, 1.8 / (1 + 0.25 * k));
        }
    }

    Buffer drum(r.n, 0);
    for (int k = 0; k < kSlots; ++k) {
        const Stroke& st = kBar[static_cast<size_t>(k) % std::size(kBar)];
        const double at = k * slot;
        if (st.low > 0) {
            // The low drum's pitch rises as the palm presses its skin.
            addEvent(drum, true, at, 0.6, [&](double u) {
                const double ph = kTwoPi * (115 * u - 35 * 0.06 * (1 - std::exp(-u / 0.06)));
                return st.low * ramp(u, 0.002) * decay(u, 0.2) * std::sin(ph);
            });
        }
        if (st.ring > 0) {
            addStrike(drum, true, at, tonic * 2, 0.6 * st.ring, 0.12,
                      {{1, 1, 1}, {2, 0.6, 0.8}, {3, 0.4, 0.6}, {4, 0.25, 0.5}, {5, 0.15, 0.4}});
        }
        if (st.mute > 0) {
            Biquad slap(Biquad::BandPass, 1200, 1.5);
            addEvent(drum, true, at, 0.05, [&](double u) {
                return st.mute * 0.8 * decay(u, 0.012) * slap(r.noise.white());
            });
            addStrike(drum, true, at, tonic * 2, 0.3 * st.mute, 0.03, {{1, 1, 1}, {2, 0.5, 1}});
        }
    }

    normalise(melody, 0.55);
    normalise(drone, 0.25);
    normalise(drum, 0.45);
    for (size_t i = 0; i < r.n; ++i) s[i] = melody[i] + drone[i] + drum[i];
    return "";
}

// ---------------------------------------------------------------------------------------------

struct KindDef {
    std::string_view name;
    bool loops;
    Maker make;
};

constexpr KindDef kKinds[] = {
    {.name = "click", .loops = false, .make = click},
    {.name = "tap", .loops = false, .make = tap},
    {.name = "shutter", .loops = false, .make = shutter},
    {.name = "rise", .loops = false, .make = rise},
    {.name = "marimba", .loops = false, .make = marimba},
    {.name = "swish", .loops = false, .make = swish},
    {.name = "sparkle", .loops = false, .make = sparkle},
    {.name = "voice", .loops = false, .make = voice},
    {.name = "water", .loops = true, .make = water},
    {.name = "foam", .loops = true, .make = foam},
    {.name = "rub", .loops = true, .make = rub},
    {.name = "hum", .loops = true, .make = hum},
    {.name = "tune", .loops = true, .make = tune},
};

const KindDef* kindOf(std::string_view name) {
    for (const KindDef& k : kKinds) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// One-shots fade in over 1 ms and out over their last 25 ms, so they start and end silent.
void fadeEdges(Buffer& s) {
    const size_t in = std::min(s.size(), sampleAt(0.001)),
                 out = std::min(s.size(), sampleAt(0.025));
    for (size_t i = 0; i < in; ++i) s[i] *= smooth(static_cast<double>(i) / in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= smooth(static_cast<double>(i) / out);
}

// Turns a loop to start where it crosses zero (searching the first `window` samples), so that
// its first play starts without a click; a loop turned round stays seamless. Returns where the
// former start now lies.
size_t startAtZero(Buffer& s, size_t window) {
    if (s.empty()) return 0;
    size_t best = 0;
    double bestSum = 1e300;
    for (size_t i = 1; i < std::min(window, s.size()); ++i) {
        const double sum = std::abs(s[i]) + std::abs(s[i - 1]);
        if (sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
    return (s.size() - best) % s.size();
}

void put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xffff));
    put16(b, static_cast<uint16_t>(v >> 16));
}

}  // namespace

const std::set<std::string>& soundAttributes() {
    static const std::set<std::string> names{"range", "hz", "kind", "say"};
    return names;
}

Sound synthesiseSound(const Asset& a) {
    Sound out;
    const std::string kindName = a.attr("kind", a.kind == AssetKind::Music ? "tune" : "");
    const KindDef* kind = kindOf(kindName);
    if (!kind) {
        std::string names;
        for (const KindDef& k : kKinds) names += (names.empty() ? "" : ",") + std::string(k.name);
        out.error =
            (kindName.empty() ? "needs kind=" : "unknown kind '" + kindName + "', not ") + names;
        return out;
    }
    if (kind->make != voice && !a.attr("say").empty()) {
        out.error = "say= is for kind=voice only";
        return out;
    }
    Row r;
    r.hz = std::strtod(a.attr("hz", "440").c_str(), nullptr);
    r.seconds = a.seconds;
    r.n = sampleAt(a.seconds);
    r.say = a.attr("say");
    r.noise = Noise(seedOf(a.name));
    Buffer s(r.n, 0);
    if (std::string e = kind->make(r, s); !e.empty()) {
        out.error = e;
        return out;
    }
    const bool music = a.kind == AssetKind::Music;
    if (kind->loops) {
        // The tune keeps its downbeat: only the first 5 ms are searched.
        out.joint = startAtZero(s, music ? sampleAt(0.005) : s.size());
    } else {
        fadeEdges(s);
    }
    normalise(s, std::pow(10.0, (music ? kMusicPeakDb : kEffectPeakDb) / 20));
    out.loops = kind->loops;
    out.samples.resize(r.n);
    for (size_t i = 0; i < r.n; ++i) {
        out.samples[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    }
    return out;
}

std::string wavBytes(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string b = "RIFF";
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kSampleRate);
    put32(b, kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

std::string writeSound(const Asset& a, const std::string& path) {
    Sound sound = synthesiseSound(a);
    if (!sound.error.empty()) return sound.error;
    const std::string bytes = wavBytes(sound.samples);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? "" : "cannot write " + path;
}

}  // namespace assetgen
