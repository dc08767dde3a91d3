// The program's sounds: effects synthesised here, the song composed here as
// MIDI and rendered with FluidSynth and a General MIDI sound font, and the
// card names spoken by eSpeak NG. All WAV, 22,050 Hz, mono, 16 bits.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include "assets/GenAudio.h"
#include "assets/GenCommon.h"
#include "ui/CardNames.h"

namespace {

// Sample rate shared by the synthesised tracks, the -r argument given to fluidsynth, the rate
// check on the rendered song and the Trim padding of the song.
constexpr int kRate = 22050;

// ---- Synthesis --------------------------------------------------------------------

struct TTrack {
  // Samples are mixed by adding, so overlapping Tone and Noise calls sum and can go past 1 until
  // Wav scales them down.
  std::vector<float> s;
  // The length rounds down to whole samples: 0.42 s gives 9261 samples. Later calls that reach
  // past the end are cut off rather than growing the track.
  explicit TTrack(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}

  // A tone with a quick attack and an exponential fall; harmonics give it a
  // bell or a reed colour.
  void Tone(double at, double dur, double freq, double amp, double decay, std::initializer_list<double> harmonics,
            double slide = 0) {
    // Start and length are both in samples: a tone at 0.14 s starts at sample 3087.
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t n = static_cast<size_t>(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The slide bends the pitch linearly across the tone. With slide 0.25 the tone ends 25%
      // higher; with -0.3 it ends 30% lower.
      const double f = freq * (1 + slide * t / dur);
      // Phase is added up step by step rather than computed as f*t, so a sliding pitch changes
      // smoothly without jumps in the waveform.
      phase += 2 * M_PI * f / kRate;
      // The envelope has three parts: a 4 ms linear attack, an exponential fall at decay per
      // second, and a 10 ms linear release that reaches zero at dur so the tone ends without a
      // click. With decay 9, the level after 0.2 s is exp(-1.8), about 0.165.
      const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (dur - t) / 0.01);
      // Harmonic k gets weight harmonics[k-1]. kBell {1, 0, 0.35, 0, 0.12} therefore sounds only
      // the 1st, 3rd and 5th harmonics.
      double v = 0, k = 1;
      for (double h : harmonics) {
        v += h * std::sin(phase * k);
        k += 1;
      }
      s[start + i] += static_cast<float>(amp * env * v);
    }
  }

  // Noise through a one-pole filter: low cutoff for thuds, high for clicks.
  void Noise(double at, double dur, double amp, double decay, double smooth, int seed, double rise = 0.002) {
    // A fixed seed makes each effect come out the same on every run. The layered calls use
    // different seeds so their noise differs.
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> d(-1, 1);
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t n = static_cast<size_t>(dur * kRate);
    double y = 0;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // One-pole low-pass filter: y moves toward each new random value by (1 - smooth). Smooth
      // 0.55 keeps 55% of the old value and gives a duller thud; smooth 0.1 lets most of the raw
      // noise through.
      y += (d(rng) - y) * (1 - smooth);
      // Rise is the length of the linear attack. There is no release stage, so only the decay ends
      // the sound.
      const double env = std::min(1.0, t / rise) * std::exp(-t * decay);
      s[start + i] += static_cast<float>(amp * env * y);
    }
  }

  // Works on a copy, so s is left unchanged and Wav can be called more than once.
  QByteArray Wav() const {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    std::vector<float> out = s;
    // Scaling happens only when the peak exceeds 0.95, and then brings it down to exactly 0.95; a
    // peak of 1.9 halves every sample. Quieter tracks keep their level.
    if (peak > 0.95f)
      for (float& v : out) v *= 0.95f / peak;
    return MakeWav(out, kRate);
  }
};

// Converts a MIDI note number to Hz in equal temperament, with note 69 at 440 Hz: Note(81) is 880
// and Note(67) is about 392.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Harmonic weights for Tone; the first entry is the fundamental.
const std::initializer_list<double> kBell = {1.0, 0.0, 0.35, 0.0, 0.12};
const std::initializer_list<double> kSoft = {1.0, 0.25, 0.08};
const std::initializer_list<double> kReed = {1.0, 0.5, 0.33, 0.25, 0.2};

// Keys are resource names; AddSoundJobs saves each sound under its key.
std::map<std::string, QByteArray> MakeEffects() {
  std::map<std::string, QByteArray> fx;
  {  // a seat passes: two soft falling notes
    // 0.42 s is 0.14 + 0.28, so the second note ends exactly at the end of the track.
    TTrack t(0.42);
    t.Tone(0.0, 0.2, Note(67), 0.35, 9, kSoft);
    t.Tone(0.14, 0.28, Note(62), 0.35, 8, kSoft);
    fx["WDiPass"] = t.Wav();
  }
  {  // a bid: a bright chime
    TTrack t(0.4);
    t.Tone(0.0, 0.4, Note(76), 0.3, 7, kBell);
    t.Tone(0.0, 0.4, Note(83), 0.15, 9, kBell);
    fx["WDiPlay"] = t.Wav();
  }
  {  // more: a short rising blip
    TTrack t(0.18);
    t.Tone(0.0, 0.18, Note(79), 0.3, 12, kSoft, 0.25);
    fx["WPlMore"] = t.Wav();
  }
  {  // a card lands on the cloth
    TTrack t(0.14);
    t.Noise(0.0, 0.14, 0.9, 38, 0.55, 1, 0.001);
    t.Noise(0.0, 0.05, 0.4, 80, 0.1, 2, 0.0005);
    fx["WHodsDo"] = t.Wav();
  }
  {  // talon cards turned: a flick with a tick
    TTrack t(0.2);
    t.Noise(0.0, 0.12, 0.6, 25, 0.3, 3, 0.03);
    t.Noise(0.1, 0.08, 0.7, 60, 0.5, 4, 0.001);
    fx["WPrik_1"] = t.Wav();
    TTrack u(0.2);
    u.Noise(0.0, 0.12, 0.6, 25, 0.25, 5, 0.03);
    u.Noise(0.09, 0.08, 0.7, 60, 0.65, 6, 0.001);
    fx["WPrik_2"] = u.Wav();
  }
  {  // a shuffle: a run of riffles
    TTrack t(0.95);
    // 22 riffles spaced 38 ms apart, each with its own seed (10 + i). Every third one is louder,
    // 0.65 instead of 0.45. The last riffle starts at 0.798 s, and the closing snap follows at
    // 0.86 s.
    for (int i = 0; i < 22; ++i) t.Noise(i * 0.038, 0.05, 0.45 + 0.2 * (i % 3 == 0), 70, 0.35, 10 + i, 0.001);
    t.Noise(0.86, 0.09, 0.8, 40, 0.6, 40, 0.001);
    fx["WTasoKo"] = t.Wav();
  }
  {  // end of a deal: falling minor or rising major
    TTrack bad(0.7);
    bad.Tone(0.0, 0.3, Note(64), 0.3, 6, kReed);
    bad.Tone(0.22, 0.48, Note(60), 0.3, 5, kReed);
    fx["WKoBadX"] = bad.Wav();
    TTrack good(0.7);
    good.Tone(0.0, 0.3, Note(72), 0.28, 6, kBell);
    good.Tone(0.12, 0.3, Note(76), 0.28, 6, kBell);
    good.Tone(0.24, 0.46, Note(79), 0.3, 5, kBell);
    fx["WKoGutX"] = good.Wav();
  }
  {  // end of a hundred deals
    TTrack bads(1.4);
    const int down[] = {67, 66, 65, 62};
    // Four falling notes an octave down, 0.3 s apart. The fourth starts at 0.9 s, is held longer
    // and bends 4% flat.
    for (int i = 0; i < 4; ++i) bads.Tone(i * 0.3, i == 3 ? 0.8 : 0.32, Note(down[i] - 12), 0.35, 3, kReed, i == 3 ? -0.04 : 0);
    fx["WFiBads"] = bads.Wav();
    TTrack good(1.1);
    const int up[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) good.Tone(i * 0.14, i == 3 ? 0.7 : 0.3, Note(up[i]), 0.3, 4, kBell);
    fx["WFiGood"] = good.Wav();
    TTrack best(1.7);
    const double at[] = {0.0, 0.15, 0.3, 0.45, 0.75};
    const int fan[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) {
      // Each of the five notes is doubled an octave lower with a soft timbre. The last note gets a
      // slower decay of 2.5 so it rings out.
      best.Tone(at[i], i == 4 ? 0.95 : 0.3, Note(fan[i]), 0.28, i == 4 ? 2.5 : 5, kReed);
      best.Tone(at[i], i == 4 ? 0.95 : 0.3, Note(fan[i] - 12), 0.15, i == 4 ? 2.5 : 5, kSoft);
    }
    fx["WFiBest"] = best.Wav();
  }
  {  // a window opens: a soft pop
    TTrack t(0.22);
    t.Noise(0.0, 0.12, 0.3, 30, 0.8, 50, 0.02);
    t.Tone(0.02, 0.2, Note(84), 0.22, 16, kSoft, -0.3);
    fx["WOpenFo"] = t.Wav();
  }
  {  // back to the menu: two-tone chime
    TTrack t(0.5);
    t.Tone(0.0, 0.25, Note(79), 0.25, 7, kBell);
    t.Tone(0.15, 0.35, Note(74), 0.25, 6, kBell);
    fx["WToMenK"] = t.Wav();
  }
  {  // refused: a low double buzz
    TTrack t(0.34);
    t.Tone(0.0, 0.13, Note(45), 0.3, 4, kReed);
    t.Tone(0.17, 0.15, Note(44), 0.3, 4, kReed);
    fx["WWrongs"] = t.Wav();
  }
  return fx;
}

// ---- Reading back what the outside tools wrote ----------------------------------------

// Samples of a 16-bit PCM WAV, channels mixed down to one; empty when the
// file is no such WAV.
std::vector<float> ReadMonoWav(const QString& path, int* rate) {
  // Every failure returns an empty vector. *rate is written only when an fmt chunk is read.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray d = f.readAll();
  // 44 bytes is the smallest plain WAV header. "RIFF" must be at offset 0 and "WAVE" at offset 8.
  if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return {};
  int channels = 1, bits = 16;
  qsizetype pos = 12;
  // Walks the RIFF chunks: a 4-byte id, a 4-byte little-endian size, then the body, padded to an
  // even length.
  while (pos + 8 <= d.size()) {
    const QByteArray id = d.mid(pos, 4);
    qsizetype size = qFromLittleEndian<quint32>(d.constData() + pos + 4);
    const qsizetype body = pos + 8;
    if (id == "fmt ") {
      // Inside the fmt body, the channel count is at offset 2, the sample rate at 4 and the bits
      // per sample at 14. These values apply only when fmt comes before data; otherwise the
      // defaults of 1 channel and 16 bits stand.
      channels = qFromLittleEndian<quint16>(d.constData() + body + 2);
      *rate = static_cast<int>(qFromLittleEndian<quint32>(d.constData() + body + 4));
      bits = qFromLittleEndian<quint16>(d.constData() + body + 14);
    } else if (id == "data") {
      // Some writers leave the size open when they stream.
      if (size <= 0 || body + size > d.size()) size = d.size() - body;
      // Only 16-bit samples are decoded; any other width returns empty.
      if (bits != 16 || channels < 1) return {};
      std::vector<float> out;
      // Each frame is 2 bytes times the channel count: 8000 bytes of stereo data make 2000 frames.
      const qsizetype frames = size / (2 * channels);
      out.reserve(static_cast<size_t>(frames));
      for (qsizetype i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(qFromLittleEndian<quint16>(d.constData() + body + (i * channels + c) * 2));
        // Channels are averaged, then divided by 32768, giving values from -1 up to just under 1.
        out.push_back(static_cast<float>(sum / channels / 32768.0));
      }
      return out;
    }
    // Skips the body plus one pad byte when its size is odd.
    pos = body + size + (size & 1);
  }
  return {};
}

// Waits up to 120 s for the tool. Output channels are merged so a Fail message carries everything
// the tool printed. A timeout, a crash or a nonzero exit all end in Fail.
void Run(const QString& program, const QStringList& args, const QString& what) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    Fail(what + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()));
}

// Cuts silence at both ends, keeping a little room.
std::vector<float> Trim(const std::vector<float>& s, int rate) {
  // Samples quieter than 0.004 count as silence.
  size_t a = 0, b = s.size();
  while (a < b && std::abs(s[a]) < 0.004f) ++a;
  while (b > a && std::abs(s[b - 1]) < 0.004f) --b;
  // The kept margin is 1/50 s at each end, 441 samples at 22050 Hz, clamped to the vector's
  // bounds. An all-quiet input still returns up to 441 samples from its end, so only an empty read
  // comes back empty.
  const size_t pad = static_cast<size_t>(rate / 50);
  a = a > pad ? a - pad : 0;
  b = std::min(s.size(), b + pad);
  return std::vector<float>(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b));
}

// ---- The song -----------------------------------------------------------------------------

struct TMidiEvent {
  uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

class TSong {
 public:
  // Ticks per quarter note, also written as the division field in the file header.
  static constexpr int kTicks = 480;

  // Beat and beats are in quarter notes. The note-off comes 8 ticks early so notes placed end to
  // end do not overlap: beat 2.5 for 1 beat gives on at 1200 and off at 1672.
  void Note(int channel, double beat, double beats, int pitch, int velocity) {
    const uint32_t on = static_cast<uint32_t>(beat * kTicks);
    const uint32_t off = static_cast<uint32_t>((beat + beats) * kTicks) - 8;
    // The status byte ORs the channel (0–15) into 0x90 for note-on and 0x80 for note-off.
    events_.push_back({on, 1, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(pitch), static_cast<uint8_t>(velocity)}});
    events_.push_back({off, 0, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(pitch), 0}});
  }
  void Program(int channel, int program) {
    // Program and control changes sit at tick 0 with order 0, so they sort ahead of the note-ons
    // at tick 0.
    events_.push_back({0, 0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)}});
  }
  void Control(int channel, int control, int value) {
    events_.push_back({0, 0, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(control), static_cast<uint8_t>(value)}});
  }

  QByteArray File(int bpm) {
    // A stable sort keeps events with equal tick and order in insertion order, so program changes
    // stay ahead of volume changes. It sorts events_ in place, so File should be called once,
    // after every note is added.
    std::stable_sort(events_.begin(), events_.end(), [](const TMidiEvent& a, const TMidiEvent& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray track;
    // Tempo in microseconds per quarter note, 468750 at 128 bpm. It goes in as a 3-byte big-endian
    // set-tempo meta event at delta 0.
    const uint32_t tempo = 60000000u / static_cast<uint32_t>(bpm);
    Var(track, 0);
    track.append("\xFF\x51\x03", 3);
    track.append(static_cast<char>(tempo >> 16));
    track.append(static_cast<char>(tempo >> 8));
    track.append(static_cast<char>(tempo));
    uint32_t last = 0;
    for (const TMidiEvent& e : events_) {
      // Delta from the previous event; the sort keeps it non-negative.
      Var(track, e.tick - last);
      last = e.tick;
      for (uint8_t b : e.bytes) track.append(static_cast<char>(b));
    }
    // The end-of-track event comes 960 ticks after the last event, so the file runs two beats past
    // the final note-off.
    Var(track, kTicks * 2);
    track.append("\xFF\x2F\x00", 3);
    // Header chunk: length 6, format 0 (a single track), 1 track, then the ticks-per-quarter
    // division.
    QByteArray file("MThd", 4);
    Be32(file, 6);
    Be16(file, 0);
    Be16(file, 1);
    Be16(file, kTicks);
    file.append("MTrk", 4);
    Be32(file, static_cast<uint32_t>(track.size()));
    file.append(track);
    return file;
  }

 private:
  // MIDI variable-length number: 7 bits per byte, most significant group first, high bit set on
  // every byte but the last. 200 becomes 0x81 0x48; five bytes cover any 32-bit value.
  static void Var(QByteArray& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n > 0) out.append(static_cast<char>(buf[--n]));
  }
  static void Be32(QByteArray& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  static void Be16(QByteArray& out, uint16_t v) {
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v & 0xFF));
  }
  std::vector<TMidiEvent> events_;
};

struct TChord {
  // Pitches are MIDI note numbers; the root is played by the bass and the tones by the piano, and
  // by the pad where used.
  int root;                 // bass note
  std::array<int, 4> tones;  // piano voicing
};

// A relaxed tune for the title and the menu: vibraphone over piano, upright
// bass and brushes, in A minor.
QByteArray ComposeSong() {
  TSong song;
  // Channel 9 is the General MIDI percussion channel, so drum notes pick instruments by pitch and
  // need no program change.
  enum { kPiano = 0, kBass = 1, kVibes = 2, kPad = 3, kDrums = 9 };
  song.Program(kPiano, 0);
  song.Program(kBass, 32);
  song.Program(kVibes, 11);
  song.Program(kPad, 48);
  // Controller 7 is channel volume.
  song.Control(kPiano, 7, 80);
  song.Control(kBass, 7, 100);
  song.Control(kVibes, 7, 105);
  song.Control(kPad, 7, 50);
  song.Control(kDrums, 7, 70);

  const TChord Am7{45, {57, 60, 64, 67}}, D7{50, {54, 57, 60, 62}}, Gmaj7{43, {54, 59, 62, 67}},
      Cmaj7{48, {55, 59, 60, 64}}, Fmaj7{41, {57, 60, 64, 65}}, Bm7b5{47, {57, 59, 62, 65}}, E7{40, {56, 59, 62, 64}},
      Am{45, {57, 60, 64, 69}}, Dm7{50, {57, 60, 62, 65}}, G7{43, {55, 59, 62, 65}};
  const std::vector<TChord> verse = {Am7, D7, Gmaj7, Cmaj7, Fmaj7, Bm7b5, E7, Am};
  const std::vector<TChord> bridge = {Dm7, G7, Cmaj7, Fmaj7, Bm7b5, E7, Am7, E7};
  std::vector<TChord> chords;
  // Four 8-bar parts make 32 bars: verse, verse, bridge, verse.
  for (const auto* part : {&verse, &verse, &bridge, &verse})
    chords.insert(chords.end(), part->begin(), part->end());

  // Melody: beat, length, pitch per bar.
  using M = std::vector<std::array<double, 3>>;
  // Each melody entry is {beat within the bar, length in beats, pitch}, with one list per bar.
  const std::vector<M> verseTune = {
      {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 2, 69}},
      {{0, 1, 71}, {1, 0.5, 74}, {1.5, 0.5, 78}, {2, 1, 81}, {3, 1, 79}},
      {{0, 3, 76}},
      {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 77}, {2, 1, 76}, {3, 1, 72}},
      {{0, 1, 74}, {1, 1, 77}, {2, 1, 81}, {3, 0.5, 79}, {3.5, 0.5, 77}},
      {{0, 1, 76}, {1, 1, 68}, {2, 1, 71}, {3, 1, 74}},
      {{0, 2, 72}, {2, 2, 69}}};
  const std::vector<M> bridgeTune = {
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
      {{0, 2, 83}, {2, 2, 79}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1, 83}, {3, 1, 79}},
      {{0, 4, 81}},
      {{0, 1, 86}, {1, 1, 84}, {2, 1, 83}, {3, 1, 81}},
      {{0, 2, 80}, {2, 2, 83}},
      {{0, 1, 81}, {1, 1, 76}, {2, 1, 72}, {3, 1, 76}},
      {{0, 2, 74}, {2, 2, 71}}};
  std::vector<M> tune;
  // The tune is built from the same part order as the chords, so tune[bar] exists for every chord
  // bar.
  for (const auto* part : {&verseTune, &verseTune, &bridgeTune, &verseTune}) tune.insert(tune.end(), part->begin(), part->end());
  // The last bar rests on the tonic.
  tune.back() = {{0, 4, 69}};

  // Bars are 4 beats long, so bar 5 starts at beat 20.
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const double b0 = bar * 4.0;
    const TChord& c = chords[bar];
    // Wraps around to bar 0, so next is valid even on the last bar.
    const TChord& next = chords[(bar + 1) % chords.size()];
    const bool last = bar + 1 == chords.size();
    // Piano: a chord on one and a lighter one off the beat of three.
    for (int t : c.tones) {
      song.Note(kPiano, b0, 1.4, t, 62);
      if (!last) song.Note(kPiano, b0 + 2.5, 1.0, t, 50);
    }
    if (last)
      for (int t : c.tones) song.Note(kPiano, b0, 4, t, 58);
    // Bass: root, fifth, and a step toward the next root.
    song.Note(kBass, b0, 1.8, c.root, 92);
    if (!last) {
      song.Note(kBass, b0 + 2, 1, c.root + 7, 80);
      // The approach note is a semitone below the next root when that root is higher, and a
      // semitone above otherwise. From Am7 (45) to D7 (50) it plays 49.
      song.Note(kBass, b0 + 3, 1, next.root + (next.root > c.root ? -1 : 1), 76);
    }
    // Strings hold the harmony in the bridge and at the end.
    if ((bar >= 16 && bar < 24) || last)
      for (int t : c.tones) song.Note(kPad, b0, 4, t, 45);
    // Brushes: hi-hat on every eighth, kick on one and three, rim on two and four.
    if (!last) {
      // Pitches 42, 36, 37 and 49 select General MIDI percussion sounds. Odd eighths get velocity
      // 22 against 38 on the even ones.
      for (int e = 0; e < 8; ++e) song.Note(kDrums, b0 + e * 0.5, 0.25, 42, e % 2 ? 22 : 38);
      song.Note(kDrums, b0, 0.5, 36, 55);
      song.Note(kDrums, b0 + 2, 0.5, 36, 45);
      song.Note(kDrums, b0 + 1, 0.5, 37, 40);
      song.Note(kDrums, b0 + 3, 0.5, 37, 40);
    } else {
      song.Note(kDrums, b0, 2, 49, 50);
    }
    // Melody positions are relative to the start of the bar.
    for (const auto& n : tune[bar]) song.Note(kVibes, b0 + n[0], n[1], static_cast<int>(n[2]), 92);
  }
  return song.File(128);
}

// Scratch files go under OutputRoot()/tmp. Parent folders are created first, so rel may contain
// subfolders.
QString WorkFile(const QString& rel) {
  const QString path = OutputRoot() + QStringLiteral("/tmp/") + rel;
  QDir().mkpath(QFileInfo(path).absolutePath());
  return path;
}

}  // namespace

// Checks only that the files exist: both tools must be executable files and the sound font a file.
// The first one missing ends the run through Fail.
void CheckAudioTools(const TAudioTools& tools) {
  const auto needExec = [](const QString& path, const char* package) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
      Fail(QStringLiteral("%1 not found (%2); install the Debian package %3 (scripts/deps.sh does)")
               .arg(QFileInfo(path).fileName(), path, QString::fromLatin1(package)));
  };
  needExec(tools.Fluidsynth, "fluidsynth");
  needExec(tools.Espeak, "espeak-ng");
  if (!QFileInfo(tools.SoundFont).isFile())
    Fail(QStringLiteral("sound font %1 not found; install the Debian package timgm6mb-soundfont (scripts/deps.sh does)")
             .arg(tools.SoundFont));
}

void AddSoundJobs(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    for (const auto& [name, wav] : MakeEffects()) SaveWav(ProgramModule, name, wav);
  });
}

void AddMusicJobs(std::vector<std::function<void()>>& jobs, const TAudioTools& tools) {
  // The tools are captured by value, so the job can run after the caller's struct is gone.
  jobs.push_back([tools] {
    const QString mid = WorkFile(QStringLiteral("MidiSong.mid"));
    const QString wav = WorkFile(QStringLiteral("MidiSong.wav"));
    QFile f(mid);
    if (!f.open(QIODevice::WriteOnly)) Fail(QStringLiteral("cannot write ") + mid);
    f.write(ComposeSong());
    f.close();
    // Fluidsynth flags: -n no MIDI driver, -i no interactive shell, -q quiet, -g gain 0.5, -r
    // sample rate, -T and -F write a WAV file. The sound font and the MIDI file follow.
    Run(tools.Fluidsynth,
        {QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-g"), QStringLiteral("0.5"),
         QStringLiteral("-r"), QString::number(kRate), QStringLiteral("-T"), QStringLiteral("wav"), QStringLiteral("-F"),
         wav, tools.SoundFont, mid},
        QStringLiteral("fluidsynth"));
    int rate = 0;
    std::vector<float> samples = Trim(ReadMonoWav(wav, &rate), kRate);
    if (samples.empty() || rate != kRate) Fail(QStringLiteral("fluidsynth wrote no usable song"));
    // Up to a comfortable level, then a short fade where the tail was cut.
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    // Scales the song so its peak is 0.8; an all-zero song is left as it is.
    if (peak > 0)
      for (float& v : samples) v *= 0.8f / peak;
    // Linear fade over the last second (22050 samples), or over the whole clip if it is shorter.
    // The final sample is multiplied by 0.
    const size_t fade = std::min(samples.size(), static_cast<size_t>(kRate));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    SaveWav(ProgramModule, "MidiSong", MakeWav(samples, kRate));
  });
}

void AddVoiceJobs(std::vector<std::function<void()>>& jobs, const TAudioTools& tools) {
  // 3 languages × 4 suits × 8 ranks give 96 jobs, one per spoken card name.
  static const char* const kVoice[3] = {"en", "ru", "de"};
  static const char* const kRankName[3][8] = {
      {"seven", "eight", "nine", "ten", "jack", "queen", "king", "ace"},
      {"семёрка", "восьмёрка", "девятка", "десятка", "валет", "дама", "король", "туз"},
      {"Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "König", "Ass"}};
  static const char* const kSuitName[3][4] = {{"hearts", "diamonds", "clubs", "spades"},
                                              {"червей", "бубен", "треф", "пик"},
                                              {"Herz", "Karo", "Kreuz", "Pik"}};
  for (int lang = 0; lang < 3; ++lang)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 8; ++rank)
        jobs.push_back([tools, lang, suit, rank] {
          // Suit and rank start at 1 for RankChars and SuitChars; the name tables start at 0,
          // hence the -1.
          const TStr2 card(RankChars[rank], SuitChars[suit]);
          const std::string name = VoiceResourceName(card, lang);
          QString text;
          const QString r = QString::fromUtf8(kRankName[lang][rank - 1]);
          const QString s = QString::fromUtf8(kSuitName[lang][suit - 1]);
          // Word order depends on the language: "rank of suit" in English, rank then suit in
          // Russian, suit then rank in German.
          if (lang == 0) text = r + QStringLiteral(" of ") + s;
          else if (lang == 1) text = r + QLatin1Char(' ') + s;
          else text = s + QLatin1Char(' ') + r;
          const QString out = WorkFile(QString::fromStdString(name) + QStringLiteral(".wav"));
          // -v picks the voice, -s sets the speed in words per minute, and -w writes a WAV file
          // instead of playing the sound.
          Run(tools.Espeak,
              {QStringLiteral("-v"), QString::fromLatin1(kVoice[lang]), QStringLiteral("-s"), QStringLiteral("150"),
               QStringLiteral("-w"), out, text},
              QStringLiteral("espeak-ng"));
          int rate = 0;
          const std::vector<float> samples = Trim(ReadMonoWav(out, &rate), 22050);
          if (samples.empty() || rate <= 0) Fail(QStringLiteral("espeak-ng wrote no usable sound for ") + text);
          // Saved at whatever rate espeak-ng wrote, with no resampling.
          SaveWav(QString::fromLatin1(VoiceLibrary), name, MakeWav(samples, rate));
        });
}
