#include "online/RadioPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "base/SiteInfo.h"
#include "base/State.h"
#include "platform/MediaBackend.h"
#include "platform/StreamRelay.h"

namespace {

// One stream at a time: a new one replaces the one before. The station is
// fetched by a relay with a time-out for every silence; the player, on the
// FFmpeg backend, plays the relay's local address once the first bytes are
// there. A stream that is stopped, or that fails, lets go of its player and
// its relay, so that nothing holds the sound device; its handle stays
// harmless.
class TQtRadioOutput : public TRadioOutput {
 public:
  ~TQtRadioOutput() override { Free(); }

  int CreateStream(const AnsiText& url) override {
    Free();
    if (!IsWebAddress(url)) return 0;
    const bool device = AudioDevicePresent ? AudioDevicePresent() : !QMediaDevices::audioOutputs().isEmpty();
    if (!device) return 0;
    handle_ = ++lastHandle_;
    // Without a backend that can play it the stream is made all the same:
    // playing it says it cannot play, as for a station out of reach.
    unplayable_ = !(MediaBackendPresent ? MediaBackendPresent() : MediaBackendReady());
    url_ = QUrl(QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size())));
    return handle_;
  }
  void SetVolume(int stream, float volume) override {
    if (!Is(stream)) return;
    volume_ = volume;
    if (audio_) audio_->setVolume(volume);
  }
  void Play(int stream) override {
    if (!Is(stream) || played_) return;
    played_ = true;
    if (unplayable_) return Failed(stream);
    relay_ = std::make_unique<TStreamRelay>(
        url_, RadioSilenceMs, [this, stream](const QUrl& local) { Ready(stream, local); },
        [this, stream] { Failed(stream); });
  }
  void Stop(int stream) override {
    if (Is(stream)) Release();
  }
  void Free() override {
    Release();
    handle_ = 0;
    unplayable_ = false;
    played_ = false;
  }

 private:
  bool Is(int stream) const { return stream != 0 && stream == handle_; }

  void Ready(int stream, const QUrl& local) {
    if (!Is(stream) || !relay_ || player_) return;
    player_ = std::make_unique<QMediaPlayer>();
    audio_ = std::make_unique<QAudioOutput>();
    audio_->setVolume(volume_);
    player_->setAudioOutput(audio_.get());
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this, stream](QMediaPlayer::Error error) {
                       if (error != QMediaPlayer::NoError) Failed(stream);
                     });
    // A station whose stream ended (or whose relay gave it up) leaves the
    // player at the end of what came: the stream is over.
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                     [this, stream](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) Failed(stream);
                     });
    player_->setSource(local);
    if (player_) player_->play();
  }

  // The stream cannot go on: it lets go of everything at once (later, from
  // the event loop: this may be told from inside the player or the relay)
  // and is reported, once.
  void Failed(int stream) {
    if (reported_ == stream) return;
    reported_ = stream;
    QTimer::singleShot(0, &context_, [this, stream] {
      if (Is(stream)) Release();
    });
    ReportRadioFailure(stream);
  }

  void Release() {
    if (player_) player_->stop();
    player_.reset();
    audio_.reset();
    relay_.reset();
  }

  // Ends with the output: what it left to do later is not done.
  QObject context_;
  std::unique_ptr<TStreamRelay> relay_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  QUrl url_;
  float volume_ = 1.0f;
  bool unplayable_ = false, played_ = false;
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
    if (stream == RadioStream && RadioStreamFailed) RadioStreamFailed();
  });
}

void StartRadio() {
  TRadioOutput& out = RadioOutput();
  if (!IsWebAddress(Radio.URL)) {
    // Nothing to ask (the default station has no address): the player
    // hears so as of a station out of reach, and no stream is made.
    out.Stop(RadioStream);
    RadioStream = 0;
    ReportRadioFailure(0);
    return;
  }
  RadioStream = out.CreateStream(Radio.URL);
  out.SetVolume(RadioStream, static_cast<float>(Radio.Volume) / 100.0f);
  out.Play(RadioStream);
}

void StopRadio() { RadioOutput().Stop(RadioStream); }

void SetRadioVolume() { RadioOutput().SetVolume(RadioStream, static_cast<float>(Radio.Volume) / 100.0f); }
