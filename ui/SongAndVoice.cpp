/*
 * TMediaPlayer holds the background song as a parsed WAV and plays it through the shared
 * MusicOutput. Card names are spoken from a voice resource library that is registered into Qt's
 * resource system at first use. PlayMusic does nothing until PrepareMusic has given the player a
 * song. ForgetVoiceLibrary undoes the registration, so the next SayCard searches for the library
 * again.
 */
#include "ui/SongAndVoice.h"

#include <QDir>
#include <QResource>

#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/Music.h"
#include "platform/Resources.h"
#include "ui/CardDeck.h"
#include "ui/CardNames.h"

bool TMediaPlayer::Open(const QByteArray& wav) {
  // A failed parse leaves song_ empty, dropping any song held before.
  song_ = ParseWav(wav);
  return song_.has_value();
}

// Like a media player asked to play while it plays: the song goes on.
void TMediaPlayer::Play() {
  if (song_ && !MusicOutput().Playing()) MusicOutput().Start(*song_);
}

void TMediaPlayer::Stop() {
  if (song_) MusicOutput().Stop();
}

bool TMediaPlayer::Playing() const { return song_ && MusicOutput().Playing(); }

void InitTempPath() {
  std::string dir = QDir::tempPath().toStdString();
  // The trailing slash lets file names be appended directly; an empty temporary path becomes "/".
  if (dir.empty() || dir.back() != '/') dir += '/';
  TempDir = dir;
}

void PrepareMusic(TMediaPlayer& player) {
  // The name is recorded even though the song itself is read from memory.
  MidiFileName = "temp" + std::to_string(GameId) + "_20.mid";
  const std::optional<QByteArray> song = ReadResource(ProgramResources, TResourceKind::Sound, QStringLiteral("MidiSong"));
  // A missing resource and one that is no readable WAV show the same error.
  if (!song || !player.Open(*song)) ShowMessageBox(TMsgIcon::Error, LangText(TxtCannotCreateMusicFile));
}

void PlayMusic(bool play, TMediaPlayer& player) {
  if (!player.IsOpen()) return;
  if (play) player.Play();
  else player.Stop();
}

namespace {

// The voice library's file while it is registered, else empty. It stays
// registered once found, for the rest of the run.
QString VoiceLibraryFile;

QString VoiceLibraryRoot() { return QStringLiteral("/") + QString::fromLatin1(VoiceLibrary); }

bool VoiceLibraryReady() {
  if (!VoiceLibraryFile.isEmpty()) return true;
  const QString file = FindLibraryFile(VoiceLibrary);
  // On failure VoiceLibraryFile stays empty, so every later call tries the search and registration
  // again.
  if (file.isEmpty() || !QResource::registerResource(file, VoiceLibraryRoot())) return false;
  VoiceLibraryFile = file;
  return true;
}

}  // namespace

void ForgetVoiceLibrary() {
  if (VoiceLibraryFile.isEmpty()) return;
  QResource::unregisterResource(VoiceLibraryFile, VoiceLibraryRoot());
  VoiceLibraryFile.clear();
}

bool SayCard(TStr2 card, bool synchronous) {
  if (!VoiceLibraryReady()) return false;
  // The sounds are read from the root where VoiceLibraryReady registered the library.
  const QString module = QStringLiteral(":/") + QString::fromLatin1(VoiceLibrary);
  const std::optional<QByteArray> wav =
      ReadResource(module, TResourceKind::Sound, QString::fromStdString(VoiceResourceName(card, LangIndex)));
  // A code without a sound plays nothing, yet still counts as success.
  if (wav) PlayWav(*wav, synchronous);
  return true;
}
