#include "online/RadioPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "base/SiteInfo.h"
#include "base/State.h"

namespace {

// One stream at a time: a new one replaces the one before.
class TQtRadioOutput : public TRadioOutput {
 public:
  ~TQtRadioOutput() override { Free(); }

  int CreateStream(const AnsiText& url) override {
    Free();
    if (!IsWebAddress(url)) return 0;
    const bool device = AudioDevicePresent ? AudioDevicePresent() : !QMediaDevices::audioOutputs().isEmpty();
    if (!device) return 0;
    player_ = std::make_unique<QMediaPlayer>();
    audio_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(audio_.get());
    handle_ = ++lastHandle_;
    const int stream = handle_;
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this, stream](QMediaPlayer::Error error) {
                       if (error == QMediaPlayer::NoError || reported_ == stream) return;
                       reported_ = stream;
                       ReportRadioFailure(stream);
                     });
    player_->setSource(QUrl(QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size()))));
    return handle_;
  }
  void SetVolume(int stream, float volume) override {
    if (Is(stream)) audio_->setVolume(volume);
  }
  void Play(int stream) override {
    if (Is(stream)) player_->play();
  }
  void Stop(int stream) override {
    if (Is(stream)) player_->stop();
  }
  void Free() override {
    if (player_) player_->stop();
    player_.reset();
    audio_.reset();
    handle_ = 0;
  }

 private:
  bool Is(int stream) const { return stream != 0 && stream == handle_ && player_; }
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  int handle_ = 0, lastHandle_ = 0, reported_ = 0;
};

std::unique_ptr<TRadioOutput>& Installed() {
  static std::unique_ptr<TRadioOutput> output;
  return output;
}

}  // namespace

TRadioOutput& RadioOutput() {
  std::unique_ptr<TRadioOutput>& output = Installed();
  if (!output) output = std::make_unique<TQtRadioOutput>();
  return *output;
}

void SetRadioOutput(std::unique_ptr<TRadioOutput> output) { Installed() = std::move(output); }

void ReportRadioFailure(int stream) {
  // Later, from the event loop: the output that reports may be freed by
  // what the report does.
  QTimer::singleShot(0, [stream] {
    if (stream != 0 && stream == RadioStream && RadioStreamFailed) RadioStreamFailed();
  });
}

void StartRadio() {
  TRadioOutput& out = RadioOutput();
  RadioStream = out.CreateStream(Radio.URL);
  out.SetVolume(RadioStream, static_cast<float>(Radio.Volume) / 100.0f);
  out.Play(RadioStream);
}

void StopRadio() { RadioOutput().Stop(RadioStream); }

void SetRadioVolume() { RadioOutput().SetVolume(RadioStream, static_cast<float>(Radio.Volume) / 100.0f); }
