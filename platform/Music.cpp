#include "platform/Music.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

// Plays through a sink on the calling (window) thread; the sink pulls the
// samples from a buffer over the song's bytes, so nothing is written to disk.
class TQtMusicOutput : public TMusicOutput {
 public:
  ~TQtMusicOutput() override { Stop(); }

  void Start(const TWavSound& song) override {
    Stop();
    if (!QCoreApplication::instance() || song.Samples.isEmpty()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    samples_ = song.Samples;
    buffer_ = std::make_unique<QBuffer>(&samples_);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, song.Format);
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) Stop();
  }

  void Stop() override {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.reset();
  }

  bool Playing() const override {
    return sink_ && sink_->state() == QAudio::ActiveState && buffer_ && !buffer_->atEnd();
  }

 private:
  QByteArray samples_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QAudioSink> sink_;
};

std::unique_ptr<TMusicOutput>& Slot() {
  static std::unique_ptr<TMusicOutput> output;
  return output;
}

}  // namespace

TMusicOutput& MusicOutput() {
  if (!Slot()) Slot() = std::make_unique<TQtMusicOutput>();
  return *Slot();
}

void SetMusicOutput(std::unique_ptr<TMusicOutput> output) { Slot() = std::move(output); }
