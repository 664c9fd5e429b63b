// Synthesises the game's six sound cues as 16-bit mono PCM WAV files at 22050 Hz.
// Usage: gen-sounds OUTDIR
// The output is the same on every run: the noise comes from a fixed-seed generator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small deterministic noise source (xorshift32), uniform in [-1, 1).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// A two-pole resonant band-pass filter (the usual biquad, constant peak gain).
class BandPass {
  public:
    BandPass(double centre, double q) {
        const double w = 2 * kPi * centre / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass filter.
class LowPass {
  public:
    explicit LowPass(double cutoff) : k_(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    double operator()(double x) { return y_ += k_ * (x - y_); }

  private:
    double k_;
    double y_ = 0;
};

Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Attack of `attack` seconds, then exponential decay with time constant `tau`.
double Envelope(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Adds a damped sine starting at `start` seconds.
void AddPartial(Samples& s, double start, double freq, double amp, double tau, double attack,
                double glide = 0) {
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i) - start;
        if (t < 0) continue;
        // `glide` lets the pitch fall a little right after the strike, as a thud does.
        const double f = freq * (1 + glide * std::exp(-t / 0.01));
        phase += 2 * kPi * f / kRate;
        s[i] += amp * Envelope(t, attack, tau) * std::sin(phase);
    }
}

// Adds a burst of filtered noise starting at `start` seconds.
void AddNoiseBurst(Samples& s, Noise& noise, double start, double amp, double attack, double tau,
                   const std::function<double(double)>& filter) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i) - start;
        if (t < 0) continue;
        const double env = Envelope(t, attack, tau);
        if (env < 1e-4 && t > attack) break;
        s[i] += amp * env * filter(noise.Next());
    }
}

// Scales to the given peak and fades out over the last `fade` seconds so the cue ends without a
// click.
void Finish(Samples& s, double peak, double fade = 0.01) {
    double max = 0;
    for (double v : s) max = std::max(max, std::abs(v));
    if (max > 0) {
        for (double& v : s) v *= peak / max;
    }
    const std::size_t tail = std::min(s.size(), static_cast<std::size_t>(fade * kRate));
    for (std::size_t i = 0; i < tail; ++i) {
        const double x = static_cast<double>(i) / tail;
        s[s.size() - 1 - i] *= x * x;
    }
}

// ---------------------------------------------------------------- the cues

// A soft card snap: a short burst of band-passed noise with a tiny low body.
Samples CardSnap() {
    Samples s = Silence(0.09);
    Noise noise(0xC0FFEE01u);
    BandPass crisp(2800, 0.9);
    AddNoiseBurst(s, noise, 0.0, 1.0, 0.0015, 0.012, std::ref(crisp));
    LowPass body(900);
    AddNoiseBurst(s, noise, 0.0, 0.5, 0.001, 0.008, std::ref(body));
    Finish(s, 0.55);
    return s;
}

// A card laid down: a low, soft thud.
Samples CardDown() {
    Samples s = Silence(0.16);
    Noise noise(0xD0D0D002u);
    LowPass dull1(450), dull2(450);
    AddNoiseBurst(s, noise, 0.0, 1.0, 0.002, 0.025, [&](double x) { return dull2(dull1(x)); });
    AddPartial(s, 0.0, 120, 0.35, 0.035, 0.002, 0.6);
    BandPass slap(1600, 1.2);
    AddNoiseBurst(s, noise, 0.0, 0.25, 0.001, 0.006, std::ref(slap));
    Finish(s, 0.6);
    return s;
}

// A coin clink: two metallic, inharmonic partials ringing down, struck twice (the coin bounces).
Samples CoinClink() {
    Samples s = Silence(0.45);
    for (const auto& [start, level] : {std::pair{0.0, 1.0}, std::pair{0.075, 0.45}}) {
        AddPartial(s, start, 3140, 0.55 * level, 0.14, 0.001);
        AddPartial(s, start, 4715, 0.40 * level, 0.09, 0.001);
        AddPartial(s, start, 7020, 0.12 * level, 0.04, 0.001);
        Noise noise(0xC0140003u);
        BandPass tick(6000, 2.0);
        AddNoiseBurst(s, noise, start, 0.25 * level, 0.0005, 0.003, std::ref(tick));
    }
    Finish(s, 0.5, 0.12);
    return s;
}

// A riffle: a fast train of tiny clicks that swells and fades, as the two halves interleave.
Samples Riffle() {
    Samples s = Silence(0.34);
    Noise noise(0x51FF1E04u);
    Noise jitter(0x0A11CE05u);
    BandPass paper(3600, 1.4);
    double t = 0.004;
    while (t < 0.31) {
        const double swell = std::sin(kPi * std::min(1.0, t / 0.31));
        AddNoiseBurst(s, noise, t, 0.35 + 0.65 * swell, 0.0004, 0.0018, std::ref(paper));
        // About 90 cards a second, a little uneven.
        t += 0.0105 + 0.0025 * jitter.Next();
    }
    Finish(s, 0.5);
    return s;
}

// A knock on the table: two short, low, woody knocks.
Samples Knock() {
    Samples s = Silence(0.32);
    Noise noise(0x0B0A7D06u);
    for (const auto& [start, level] : {std::pair{0.0, 1.0}, std::pair{0.14, 0.85}}) {
        AddPartial(s, start, 190, 0.8 * level, 0.03, 0.001, 0.3);
        AddPartial(s, start, 455, 0.35 * level, 0.018, 0.001);
        AddPartial(s, start, 820, 0.12 * level, 0.01, 0.001);
        BandPass wood(1300, 1.5);
        AddNoiseBurst(s, noise, start, 0.35 * level, 0.0005, 0.004, std::ref(wood));
    }
    Finish(s, 0.7);
    return s;
}

// A soft bell: a clear partial with a few quieter, faster-fading overtones.
Samples Bell() {
    Samples s = Silence(0.6);
    const double f = 1046.5;
    AddPartial(s, 0.0, f, 1.0, 0.22, 0.004);
    AddPartial(s, 0.0, f * 2.01, 0.30, 0.13, 0.003);
    AddPartial(s, 0.0, f * 2.76, 0.14, 0.08, 0.002);
    AddPartial(s, 0.0, f * 4.07, 0.06, 0.05, 0.002);
    AddPartial(s, 0.0, f * 0.5, 0.10, 0.25, 0.01);
    Finish(s, 0.45, 0.25);
    return s;
}

// ---------------------------------------------------------------- WAV output

void Put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const Samples& s) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string out;
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);  // bytes a second
    Put16(out, 2);          // bytes a frame
    Put16(out, 16);         // bits a sample
    out += "data";
    Put32(out, dataBytes);
    for (double v : s) {
        const double clipped = std::clamp(v, -1.0, 1.0);
        Put16(out, static_cast<int>(std::lround(clipped * 32767)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: gen-sounds OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::pair<const char*, Samples>> cues{
        {"card.wav", CardSnap()}, {"down.wav", CardDown()}, {"coin2.wav", CoinClink()},
        {"RIFFLE.wav", Riffle()}, {"CHECK1.wav", Knock()},  {"ringout.wav", Bell()},
    };
    for (const auto& [name, samples] : cues) {
        const std::string path = dir + "/" + name;
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "gen-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s  %.3f s\n", path.c_str(), static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
