// A web audio stream handed to a media player through a server of our own
// on 127.0.0.1, so that the stream has a time-out.
//
// Qt 6.4's FFmpeg backend opens a source inside the player's setSource, on
// the window thread, and waits for a station that accepts and then says
// nothing for as long as the station likes. The relay fetches the station
// itself on a thread of its own, with a time-out for every silence, and
// offers the player a local address only once it has enough to start: a
// few seconds of sound, or FirstBytes where those are more. A station that
// goes silent later has its relay connection closed, which ends the
// player's wait as well. Silent means no sound to play: a station that
// trickles a byte now and then (in its head or its body, or in the heads of
// one redirect after another) keeps the player waiting as surely as one
// that says nothing, so the allowance runs from the station's first
// request and starts anew only when enough audio for its length has come.
//
// The relay speaks HTTP to the station itself: many long-running stations
// answer with the older stream protocol's status line "ICY 200 OK" and its
// "icy-" headers, which it takes as an HTTP/1.0 answer. Where the station
// puts its metadata between the audio ("icy-metaint"), the relay takes it
// out: the player gets the audio alone. A station that ends its stream
// (closes the connection, or ends its body) has the rest handed to the
// player, whose connection then ends as well, and the owner is told: the
// player, told only by its connection's end, now and then never reports
// the end of its media.
#pragma once

#include <QObject>
#include <QUrl>
#include <algorithm>
#include <functional>

#include "platform/HttpWire.h"

class QThread;

class TStreamRelay : public QObject {
 public:
  // Starts fetching station (http or https, up to HttpMaxRedirects
  // redirects, never from https down to http). Either ready (with the local
  // address to play) or failed is called later, on the thread that made the
  // relay. After ready, one of failed (the station stops answering or
  // fails mid-stream) and ended (its stream is over, and all of it went
  // out on the player's connection, which then ended) may follow, once.
  // None is called after the relay is destroyed.
  TStreamRelay(const QUrl& station, int silenceMs, std::function<void(const QUrl&)> ready,
               std::function<void()> failed, std::function<void()> ended);
  // Ends the fetch, the player's connection and the local server, and
  // waits for its thread.
  ~TStreamRelay() override;

  // Bytes held for a player that does not take them before the stream is
  // given up; a player takes a stream as fast as it plays.
  static constexpr qint64 MaxWaitingBytes = 4 * 1024 * 1024;
  // The bytes fetched before the local address is offered (or the whole
  // stream, when shorter), unless StartSeconds of sound came first.
  static constexpr qint64 FirstBytes = 16 * 1024;
  // The sound that is enough for a player to start on. A thin station's
  // FirstBytes would keep the player silent for many seconds. Its rate is
  // the one the station says (icy-br), or that of its MP3 frames;
  // otherwise the station has sent for this long since its first audio.
  static constexpr int StartSeconds = 2;
  // The longest head (status line and headers) a station may send.
  static constexpr qint64 MaxHeadBytes = HttpMaxHeadBytes;
  // The least audio a second that counts as sound: 4 kbit/s, half of the
  // thinnest stream any codec of a station still plays. A station must
  // send this much for each second of its silence allowance, within the
  // allowance, or it is given up.
  static constexpr qint64 MinSoundBytesPerSecond = 500;
  // The audio that starts the silence allowance anew (at least one byte).
  static qint64 SoundBytesPerAllowance(int silenceMs) {
    return std::max<qint64>(1, MinSoundBytesPerSecond * silenceMs / 1000);
  }
  // The audio offered the player at the latest, for a stream of
  // bytesPerSecond (never taken as less than sound): StartSeconds of it, or
  // FirstBytes where less.
  static qint64 StartBytes(qint64 bytesPerSecond) {
    return std::min(FirstBytes, StartSeconds * std::max(bytesPerSecond, MinSoundBytesPerSecond));
  }
  // The bytes a second of an MPEG audio stream (MP3 and its kin) whose
  // audio data begins with data: from the first frame header that a second
  // one follows at the frame's length, the bit rate of the first of those
  // frames that holds sound (an encoder's Xing, Info or VBRI frame does
  // not). 0 when none is found.
  static qint64 MpegBytesPerSecond(const QByteArray& data);

 private:
  // The fetch and the local server live on it; its end frees them.
  QThread* thread_;
};
