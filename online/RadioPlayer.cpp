#include "online/RadioPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>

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

// The player and its audio output, on the player's thread. Qt 6.4's FFmpeg
// backend opens its source inside setSource and reads until it knows the
// stream: a thin station's first seconds are not enough, and the rest
// comes at the pace the station plays. The window must not wait for that.
class TPlayerSide : public QObject {
 public:
  ~TPlayerSide() override {
    if (player_) player_->stop();
  }
  QMediaPlayer* Player() const { return player_; }
  void Start(const QUrl& local, float volume, const std::function<void(QMediaPlayer*)>& connect) {
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    audio_->setVolume(volume);
    player_->setAudioOutput(audio_);
    connect(player_);
    player_->setSource(local);
    player_->play();
  }
  void SetVolume(float volume) {
    if (audio_) audio_->setVolume(volume);
  }

 private:
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

// One stream at a time: a new one replaces the one before. The station is
// fetched by a relay with a time-out for every silence; the player, on the
// FFmpeg backend and a thread of its own, plays the relay's local address
// once the relay has enough to start on. A stream that is stopped, or that
// fails, lets go of its player and its relay, so that nothing holds the
// sound device; its handle stays harmless. A stream that came to its end
// (its station's, or the end of the player's media) is over once the
// player has played what came: its position has stood still for a while.
// The station's end is enough, as Qt 6.4's FFmpeg backend now and then
// never reports the end of its media.
//
// Nothing of it waits on the window's thread: the backend's plugin loads
// on a thread of its own (the station is asked once it is known), and the
// player lives on the player's thread; what it tells comes back to this
// thread, each for the player of its generation only.
class TQtRadioOutput : public TRadioOutput {
 public:
  TQtRadioOutput() {
    playedOut_.setSingleShot(true);
    QObject::connect(&playedOut_, &QTimer::timeout, &context_, [this] {
      if (handle_ != 0) Failed(handle_);
    });
    backendWait_.setInterval(10);
    QObject::connect(&backendWait_, &QTimer::timeout, &context_, [this] {
      if (!MediaBackendKnown()) return;
      backendWait_.stop();
      if (handle_ != 0 && played_ && !relay_) StartRelay(handle_);
    });
    playerThread_.setObjectName(QStringLiteral("RadioPlayer"));
    playerThread_.start();
  }
  ~TQtRadioOutput() override {
    Free();
    playerThread_.quit();
    playerThread_.wait();
  }

  void Prepare() override {
    // The device list's first look opens the sound server's connection.
    if (!AudioDevicePresent) (void)QMediaDevices::audioOutputs();
    if (!MediaBackendPresent) PrepareMediaBackend();
  }
  int CreateStream(const AnsiText& url) override {
    Free();
    if (!IsWebAddress(url)) return 0;
    const bool device = AudioDevicePresent ? AudioDevicePresent() : !QMediaDevices::audioOutputs().isEmpty();
    if (!device) return 0;
    handle_ = ++lastHandle_;
    // Without a backend that can play it the stream is made all the same:
    // playing it says it cannot play, as for a station out of reach.
    if (MediaBackendPresent) unplayable_ = !MediaBackendPresent();
    else PrepareMediaBackend();
    url_ = QUrl(QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size())));
    return handle_;
  }
  void SetVolume(int stream, float volume) override {
    if (!Is(stream)) return;
    volume_ = volume;
    if (side_) QMetaObject::invokeMethod(side_, [side = side_, volume] { side->SetVolume(volume); });
  }
  void Play(int stream) override {
    if (!Is(stream) || played_) return;
    played_ = true;
    if (unplayable_) return Failed(stream);
    if (MediaBackendPresent || MediaBackendKnown()) return StartRelay(stream);
    backendWait_.start();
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

  void StartRelay(int stream) {
    if (!MediaBackendPresent && !MediaBackendReady()) return Failed(stream);
    relay_ = std::make_unique<TStreamRelay>(
        url_, RadioSilenceMs, [this, stream](const QUrl& local) { Ready(stream, local); },
        [this, stream] { Failed(stream); }, [this, stream] { Ended(stream); });
  }

  void Ready(int stream, const QUrl& local) {
    if (!Is(stream) || !relay_ || side_) return;
    const int generation = ++generation_;
    const auto mine = [this, stream, generation] { return Is(stream) && generation == generation_; };
    side_ = new TPlayerSide;
    side_->moveToThread(&playerThread_);
    // What the player tells runs here, on this thread.
    const auto connect = [this, stream, mine](QMediaPlayer* player) {
      QObject::connect(player, &QMediaPlayer::errorOccurred, &context_,
                       [this, stream, mine](QMediaPlayer::Error error) {
                         if (mine() && error != QMediaPlayer::NoError) Failed(stream);
                       });
      // Media the player cannot play fails at once; the end of its media (its
      // connection ended) is the stream's end once what came has played.
      QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &context_,
                       [this, stream, mine](QMediaPlayer::MediaStatus status) {
                         if (!mine()) return;
                         if (status == QMediaPlayer::InvalidMedia) Failed(stream);
                         if (status != QMediaPlayer::EndOfMedia) return;
                         mediaEnded_ = true;
                         WatchPlayedOut();
                       });
      // Only forward (at its end the player reports a position of 0), and
      // only by sound played.
      QObject::connect(player, &QMediaPlayer::positionChanged, &context_, [this, mine](qint64 position) {
        if (!mine() || position < position_ + kPlayedStepMs) return;
        position_ = position;
        WatchPlayedOut();
      });
    };
    QMetaObject::invokeMethod(side_, [side = side_, local, volume = volume_, connect] {
      side->Start(local, volume, connect);
    });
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
  // player waiting for more of its stream (even inside setSource) cannot
  // stop before that. The player goes on its own thread, as soon as it is
  // free; nothing it tells afterwards is heard.
  void Release() {
    playedOut_.stop();
    backendWait_.stop();
    stationEnded_ = mediaEnded_ = false;
    position_ = 0;
    ++generation_;
    relay_.reset();
    if (side_) side_->deleteLater();
    side_ = nullptr;
  }

  // Ends with the output: what it left to do later is not done.
  QObject context_;
  // Runs out when the player of a stream that ended has played it all.
  QTimer playedOut_;
  // Looks whether the backend's plugin has loaded, for a stream to be played.
  QTimer backendWait_;
  QThread playerThread_;
  std::unique_ptr<TStreamRelay> relay_;
  TPlayerSide* side_ = nullptr;  // lives on playerThread_
  QUrl url_;
  float volume_ = 1.0f;
  qint64 position_ = 0;
  bool unplayable_ = false, played_ = false, stationEnded_ = false, mediaEnded_ = false;
  int handle_ = 0, lastHandle_ = 0, reported_ = 0, generation_ = 0;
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

void EndRadioOutput() {
  std::unique_ptr<TRadioOutput>& output = Installed();
  if (!output) return;
  output->Free();
  // The program's own output ends its player's thread with it, while the
  // application still runs; a later start makes a new one.
  if (dynamic_cast<TQtRadioOutput*>(output.get())) output.reset();
}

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

void PrepareRadio() { RadioOutput().Prepare(); }

void StopRadio() { RadioOutput().Stop(RadioStream); }

void SetRadioVolume() { RadioOutput().SetVolume(RadioStream, static_cast<float>(Radio.Volume) / 100.0f); }
