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

// How long a player, once it has the whole of a stream that ended, goes on
// without its position moving before what it had is taken as played out,
// and the least move that counts: a player with nothing left to play still
// creeps on by a millisecond a second.
constexpr int kPlayedOutMs = 2000;
constexpr qint64 kPlayedStepMs = 250;

// One stream at a time: a new one replaces the one before. The station is
// fetched by a relay with a time-out for every silence; the player, on the
// FFmpeg backend, plays the relay's local address once the first bytes are
// there. A stream that is stopped, or that fails, lets go of its player and
// its relay, so that nothing holds the sound device; its handle stays
// harmless. A stream that came to its end (its station's, or the end of
// the player's media) is over once the player has played what came: its
// position has stood still for a while. The station's end is enough, as
// Qt 6.4's FFmpeg backend now and then never reports the end of its
// media.
class TQtRadioOutput : public TRadioOutput {
 public:
  TQtRadioOutput() {
    playedOut_.setSingleShot(true);
    QObject::connect(&playedOut_, &QTimer::timeout, &context_, [this] {
      if (handle_ != 0) Failed(handle_);
    });
  }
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
        [this, stream] { Failed(stream); }, [this, stream] { Ended(stream); });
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
    // Media the player cannot play fails at once; the end of its media (its
    // connection ended) is the stream's end once what came has played.
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                     [this, stream](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::InvalidMedia) Failed(stream);
                       if (status != QMediaPlayer::EndOfMedia) return;
                       mediaEnded_ = true;
                       WatchPlayedOut();
                     });
    // Only forward (at its end the player reports a position of 0), and
    // only by sound played.
    QObject::connect(player_.get(), &QMediaPlayer::positionChanged, player_.get(), [this](qint64 position) {
      if (position < position_ + kPlayedStepMs) return;
      position_ = position;
      WatchPlayedOut();
    });
    player_->setSource(local);
    if (player_) player_->play();
  }

  // The station's stream is over, and the player has all of it.
  void Ended(int stream) {
    if (!Is(stream)) return;
    stationEnded_ = true;
    WatchPlayedOut();
  }

  // Started again whenever the position moves after the end. After the
  // station's end alone, only once the player has begun to play: until
  // then it has more to come, its own end or an error.
  void WatchPlayedOut() {
    if (mediaEnded_ || (stationEnded_ && position_ > 0)) playedOut_.start(kPlayedOutMs);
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

  // The relay goes first: its end ends the player's connection, and a
  // player waiting for more of its stream cannot stop before that.
  void Release() {
    playedOut_.stop();
    stationEnded_ = mediaEnded_ = false;
    position_ = 0;
    relay_.reset();
    if (player_) {
      QObject::disconnect(player_.get(), nullptr, player_.get(), nullptr);
      player_->stop();
    }
    player_.reset();
    audio_.reset();
  }

  // Ends with the output: what it left to do later is not done.
  QObject context_;
  // Runs out when the player of a stream that ended has played it all.
  QTimer playedOut_;
  std::unique_ptr<TStreamRelay> relay_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> audio_;
  QUrl url_;
  float volume_ = 1.0f;
  qint64 position_ = 0;
  bool unplayable_ = false, played_ = false, stationEnded_ = false, mediaEnded_ = false;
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
