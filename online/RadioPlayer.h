// The sound of the internet radio: a station's stream played by address.
// Five calls stand in for the audio library of old: make a stream of an
// address (its handle, 0 when none could be made), set a stream's volume,
// play it, stop it, and free everything. None of them reports a failure,
// and every call with a handle of 0 or of a stream gone is harmless.
//
// The program's output plays through Qt Multimedia's FFmpeg backend
// (platform/MediaBackend.h), the station fetched through a relay with a
// time-out (platform/StreamRelay.h); with no audio device (or an address
// that is no http or https one) no stream is made, and without the backend
// a stream is made that reports, when played, that it cannot play. The
// player plays on a thread of its own, and the backend is loaded on
// another, once the radio can be used (PrepareRadio). A
// stopped stream is gone: it is never played again, a start makes a new
// one. A stream whose station fails, falls silent or ends (once its player
// has played what came) is let go of at once and reported. Tests install a
// recording output.
#pragma once

#include <functional>
#include <memory>

#include "base/Text1251.h"

class TRadioOutput {
 public:
  virtual ~TRadioOutput() = default;
  // Readies what the first stream needs, so that a switch-on does not wait
  // for it; returns at once or nearly.
  virtual void Prepare() {}
  virtual int CreateStream(const AnsiText& url) = 0;
  virtual void SetVolume(int stream, float volume) = 0;  // 0.0 .. 1.0
  virtual void Play(int stream) = 0;
  virtual void Stop(int stream) = 0;
  virtual void Free() = 0;
};

// The output in use (the Qt Multimedia one unless a test installed another).
TRadioOutput& RadioOutput();
// Installs an output; null puts the Qt Multimedia one back.
void SetRadioOutput(std::unique_ptr<TRadioOutput> output);
// The end of a run: the output in use lets go of every stream, and the Qt
// Multimedia one goes, its player's thread ended. A run that made no
// output makes none here.
void EndRadioOutput();

// Whether the system offers an audio output; tests replace it.
inline std::function<bool()> AudioDevicePresent;
// Whether a media backend that plays streams can be used (MediaBackendReady
// unless a test says there is none).
inline std::function<bool()> MediaBackendPresent;

// A station silent this long, before its first bytes or later, is given up
// and reported; tests shorten it.
inline int RadioSilenceMs = 10000;

// Told, from the event loop and once for a stream, when a stream that was
// made and played cannot go on: its station cannot be reached, sends
// nothing that plays, falls silent or ends its stream. An output that
// reports it has let go of the stream already (its player, its sound
// stream, its connection), and does so with ReportRadioFailure, for the
// stream still in use only. A station without a web address is reported
// as well, with no stream made (RadioStream 0).
inline std::function<void()> RadioStreamFailed;
void ReportRadioFailure(int stream);

// The handle of the stream last made, 0 before the first one.
inline int RadioStream = 0;

// Starting the radio: a stream of Radio.URL, its volume Radio.Volume / 100,
// then play; a station without a web address makes no stream and is
// reported as one out of reach. Stopping: the stream stops. The volume
// alone, as the dialog's buttons change it.
void StartRadio();
void StopRadio();
// Readies the output for a first switch-on: called once the radio is
// known to be usable.
void PrepareRadio();
void SetRadioVolume();
