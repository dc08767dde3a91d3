// Background music and spoken card names.
//
// The song is the program's sound resource "MidiSong": composed as MIDI by
// the asset generator and rendered to audio at build time. It plays from
// memory, so no file is written to the temporary folder and nothing can
// delete the song from under the player: play and stop always work once the
// song is prepared.
//
// Spoken card names come from the voice library ZorCVoice1.rcc beside the
// program, registered once at the first spoken card and kept for the run.
#pragma once

#include <QByteArray>
#include <optional>

#include "platform/Sound.h"
#include "rules/Cards.h"

// The main window's media player: holds the prepared song.
class TMediaPlayer {
 public:
  // Takes the song; false (and no song) when it is no readable WAV.
  bool Open(const QByteArray& wav);
  bool IsOpen() const { return song_.has_value(); }
  // Starts the song from its beginning unless it is playing already.
  void Play();
  void Stop();
  // The song is playing now (false once it has ended or was stopped).
  bool Playing() const;

 private:
  std::optional<TWavSound> song_;
};

// TempDir := the system's temporary folder, with a trailing '/'.
void InitTempPath();

// Gives the player the song; the song's old file name is kept in
// MidiFileName. A missing song shows TxtCannotCreateMusicFile.
void PrepareMusic(TMediaPlayer& player);

// Starts (play) or stops the song; nothing when no song was prepared.
void PlayMusic(bool play, TMediaPlayer& player);

// Speaks a card code in the current language, waiting for the end when
// synchronous. False when the voice library cannot be found; true otherwise,
// also when the library has no sound for the code.
bool SayCard(TStr2 card, bool synchronous);

// Unregisters the voice library, so that the next spoken card looks for it
// again in ExeDir as it is then: a run that moves ExeDir (the tests) does
// not go on speaking from the old folder.
void ForgetVoiceLibrary();
