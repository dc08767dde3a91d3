/*
 * Parses WAV bytes into a Qt audio format and sample bytes, and plays them through a QAudioSink
 * held by a worker object on a thread of its own. The output gives each sound a rising id. The
 * worker reports the id of each sound it stops through Finished, and a synchronous Play waits on a
 * condition variable until the finished id reaches its own. SoundOutput makes the Qt output on
 * first use; SetSoundOutput puts another in its place.
 */
#include "platform/Sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace {

// RIFF stores its numbers little-endian; p must have four (or two) readable bytes.
uint32_t Le32(const char* p) { return qFromLittleEndian<quint32>(p); }
uint16_t Le16(const char* p) { return qFromLittleEndian<quint16>(p); }

// ---- Playing on a thread of its own ------------------------------------------
// The sink lives on a worker thread with its own event loop, so a synchronous
// sound plays while the calling thread just waits, handling no events.

class TSoundWorker : public QObject {
 public:
  // Called on the worker's thread with the id of each sound stopped, whether it ended, failed or
  // was replaced by a newer one.
  std::function<void(quint64)> Finished;

  // A sound still playing is stopped first, so its Finished is reported before the new id is
  // taken; one sink and one buffer exist at a time.
  void Start(const QAudioDevice& device, const TWavSound& sound, quint64 id) {
    StopCurrent();
    id_ = id;
    buffer_ = new QBuffer;
    buffer_->setData(sound.Samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, sound.Format);
    QAudioSink* const sink = sink_;
    // The end is taken from the sink's idle state or, should a device never
    // report it, from the sound's length; the stop itself is queued so that
    // the sink is never destroyed inside its own signal.
    connect(sink, &QAudioSink::stateChanged, this, [this, id](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) StopLater(id);
    });
    QTimer::singleShot(std::chrono::milliseconds(sound.DurationMs + kEndAllowanceMs), this,
                       [this, id] { StopIf(id); });
    sink->start(buffer_);
    if (sink->error() != QAudio::NoError) StopLater(id);
  }

  void StopCurrent() {
    if (!sink_) return;
    QAudioSink* const sink = sink_;
    QBuffer* const buffer = buffer_;
    sink_ = nullptr;
    buffer_ = nullptr;
    // Disconnected before stop, so the StoppedState that stop raises queues no second stop.
    sink->disconnect(this);
    sink->stop();
    delete sink;
    delete buffer;
    if (Finished) Finished(id_);
  }

 private:
  // Time a device may take beyond the sound's length before it is stopped.
  static constexpr int kEndAllowanceMs = 300;

  // The id check keeps a late timer or queued stop of an earlier sound from stopping the one that
  // replaced it.
  void StopIf(quint64 id) {
    if (sink_ && id_ == id) StopCurrent();
  }
  void StopLater(quint64 id) {
    QMetaObject::invokeMethod(this, [this, id] { StopIf(id); }, Qt::QueuedConnection);
  }

  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
  quint64 id_ = 0;
};

class TQtSoundOutput;
// The output alive now, which the post routine (a plain function) reaches through this pointer.
TQtSoundOutput* g_liveQtOutput = nullptr;
void ShutDownQtOutput();

class TQtSoundOutput : public TSoundOutput {
 public:
  TQtSoundOutput() { g_liveQtOutput = this; }
  ~TQtSoundOutput() override {
    ShutDown();
    if (g_liveQtOutput == this) g_liveQtOutput = nullptr;
  }

  // Returns at once, without waiting, when there is no application object, no samples or no output
  // device.
  void Play(const TWavSound& sound, bool synchronous) override {
    if (!QCoreApplication::instance() || sound.Samples.isEmpty()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    StartWorker();
    quint64 id;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Ids start at 1, so finished_ at 0 means that no sound has ended yet.
      id = ++issued_;
    }
    TSoundWorker* const worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, device, sound, id] { worker->Start(device, sound, id); },
                              Qt::QueuedConnection);
    if (!synchronous) return;
    // The sound's own length plus room for the device to start; a device
    // that never reports the end cannot hang the program.
    std::unique_lock<std::mutex> lock(mutex_);
    // A 1500 ms sound waits at most 3500 ms. The end of a later sound also satisfies finished_ >=
    // id.
    cv_.wait_for(lock, std::chrono::milliseconds(sound.DurationMs + 2000), [&] { return finished_ >= id; });
  }

  void Stop() override {
    if (!worker_) return;
    TSoundWorker* const worker = worker_;
    // Queued, so it stops whatever sound the worker holds when it gets there, and Finished then
    // wakes any synchronous waiter.
    QMetaObject::invokeMethod(worker, [worker] { worker->StopCurrent(); }, Qt::QueuedConnection);
  }

  void ShutDown() {
    if (!thread_) return;
    TSoundWorker* const worker = worker_;
    // Blocks until the worker has stopped its sound; the worker itself is deleted through
    // deleteLater when the thread finishes.
    QMetaObject::invokeMethod(worker, [worker] { worker->StopCurrent(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    worker_ = nullptr;
  }

 private:
  void StartWorker() {
    if (thread_) return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("Sound"));
    worker_ = new TSoundWorker;
    worker_->Finished = [this](quint64 id) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // finished_ only grows, so a waiter for id 3 wakes when sound 3 or any later sound ends.
        if (id > finished_) finished_ = id;
      }
      cv_.notify_all();
    };
    worker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    // The thread must end before the application object goes.
    static bool routineAdded = false;
    if (!routineAdded) {
      qAddPostRoutine(ShutDownQtOutput);
      routineAdded = true;
    }
  }

  QThread* thread_ = nullptr;
  TSoundWorker* worker_ = nullptr;
  std::mutex mutex_;
  std::condition_variable cv_;
  quint64 issued_ = 0;
  quint64 finished_ = 0;
};

void ShutDownQtOutput() {
  if (g_liveQtOutput) g_liveQtOutput->ShutDown();
}

std::unique_ptr<TSoundOutput>& OutputSlot() {
  static std::unique_ptr<TSoundOutput> output;
  return output;
}

}  // namespace

std::optional<TWavSound> ParseWav(const QByteArray& data) {
  const char* p = data.constData();
  const qsizetype n = data.size();
  if (n < 12 || data.left(4) != "RIFF" || data.mid(8, 4) != "WAVE") return std::nullopt;
  bool haveFormat = false, haveData = false;
  uint16_t code = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  QByteArray samples;
  qsizetype at = 12;
  // Walks the chunks after the 12-byte RIFF header until both fmt and data are found; each chunk's
  // size is clipped to the bytes present.
  while (at + 8 <= n && !(haveFormat && haveData)) {
    const QByteArray id = data.mid(at, 4);
    const qsizetype size = Le32(p + at + 4);
    const qsizetype body = at + 8;
    const qsizetype avail = std::min<qsizetype>(size, n - body);
    if (id == "fmt " && avail >= 16) {
      code = Le16(p + body);
      channels = Le16(p + body + 2);
      rate = Le32(p + body + 4);
      blockAlign = Le16(p + body + 12);
      bits = Le16(p + body + 14);
      if (code == 0xFFFE && avail >= 26) code = Le16(p + body + 24);  // the extensible header's sub-format
      haveFormat = true;
    } else if (id == "data") {
      samples = data.mid(body, avail);
      haveData = true;
    }
    // Odd sizes carry one pad byte: a 7-byte chunk at 12 has its body at 20 and the next chunk at
    // 28.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
  if (code == 1 && bits == 8) sample = QAudioFormat::UInt8;
  if (code == 1 && bits == 16) sample = QAudioFormat::Int16;
  if (code == 1 && bits == 32) sample = QAudioFormat::Int32;
  if (code == 3 && bits == 32) sample = QAudioFormat::Float;
  // Two channels of 16 bits need a blockAlign of 4.
  if (sample == QAudioFormat::Unknown || channels < 1 || channels > 8 || rate < 1 || rate > 384000 ||
      blockAlign != channels * bits / 8)
    return std::nullopt;
  TWavSound sound;
  sound.Format.setSampleFormat(sample);
  sound.Format.setChannelCount(channels);
  sound.Format.setSampleRate(static_cast<int>(rate));
  // A trailing partial frame is dropped, so DurationMs counts only whole frames.
  samples.truncate(samples.size() - samples.size() % blockAlign);
  sound.Samples = samples;
  // 176400 bytes with blockAlign 4 at 44100 Hz: 44100 frames, so 1000 ms.
  sound.DurationMs = static_cast<int64_t>(samples.size() / blockAlign) * 1000 / rate;
  return sound;
}

TSoundOutput& SoundOutput() {
  // Made on first use, and again after SetSoundOutput(nullptr) emptied the slot.
  if (!OutputSlot()) OutputSlot() = std::make_unique<TQtSoundOutput>();
  return *OutputSlot();
}

// The previous output is destroyed here; a Qt output's destructor ends its sound thread.
void SetSoundOutput(std::unique_ptr<TSoundOutput> output) { OutputSlot() = std::move(output); }

void PlayWav(const QByteArray& wavData, bool synchronous) {
  const std::optional<TWavSound> sound = ParseWav(wavData);
  if (sound) SoundOutput().Play(*sound, synchronous);
}
