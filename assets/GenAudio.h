// Sounds, the song and the spoken card names.
#pragma once

#include <QString>
#include <functional>
#include <vector>

// The outside programs the sounds are made with.
struct TAudioTools {
  QString Fluidsynth;  // renders the song's MIDI with a General MIDI sound font
  QString SoundFont;
  QString Espeak;      // speaks the card names
};

// Ends the run with a clear message when a tool or the sound font is missing.
void CheckAudioTools(const TAudioTools& tools);

// The program's sound effects ("W..." names), synthesised.
void AddSoundJobs(std::vector<std::function<void()>>& jobs);

// The song: composed as MIDI here, rendered to a WAV with the synthesizer;
// stored as the program's "MidiSong" sound and its MIDI as "MidiSongMidi".
void AddMusicJobs(std::vector<std::function<void()>>& jobs, const TAudioTools& tools);

// Spoken card names in English, Russian and German for the voice library.
void AddVoiceJobs(std::vector<std::function<void()>>& jobs, const TAudioTools& tools);
