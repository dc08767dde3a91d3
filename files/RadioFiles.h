// The internet radio's files, shared with the maker's other programs and
// kept in the folder above the program folder: the station list
// ZorRadio.rad and the radio settings ZorRadio.ini. Both are code page 1251
// text. Also the 28 countries of the station list and the radio's defaults.
//
// A station line: "CCC#IIIIIII#name#country#address#logo", the code and the
// identifier by position, the other fields by counting "#"; a line starting
// with "#" is a comment.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"

inline const UText StationFileName = "ZorRadio.rad";
inline const UText RadioIniName = "ZorRadio.ini";
// The radio's picture library "<name>.rcc" beside the program or above it.
inline constexpr const char* RadioLibrary = "ZorRadio02";

// A country of the station list: its code in the lines, its text, and its
// flag as picture FlagIndex of the flag strip FlagList.
struct TRadioCountry {
  const char* Code;
  const char* Text;
  const char* FlagList;
  int FlagIndex;
};
inline constexpr int RadioCountryCount = 28;
// Countries 1..28 (place 0 unused), in the order of the dialog's list.
extern const std::array<TRadioCountry, RadioCountryCount + 1> RadioCountries;
// The number of a line's code, 0 for a code not in the table.
int RadioCountryOfCode(std::string_view code);

// The default station. Its stream address is empty: a radio that was never
// given a station asks no server.
inline const UText DefaultRadioName = "Авторадио Moscow";
inline AnsiText DefaultRadioURL;
inline const UText DefaultRadioCountry = "Russian Federation";
inline const UText DefaultRadioResurs = "RRADIO_LOGO_AVTORADIO";
inline constexpr Byte DefaultRadioVolume = 30;
// The logo shown when the chosen station's line is not found.
inline const UText UnknownStationLogo = "RRADIO_LOGO_RADIOUN";

// The seven settings fields at their defaults; CanUse is left as it is.
void SetRadioDefaults(TRadio& radio);

// The volume a settings line gives: the number modulo 256, as the file
// format has always held it in a byte, then no more than 100.
Byte RadioVolumeOf(unsigned long long number);
// The country filter a settings line gives: modulo 256, then at most 27.
Byte RadioCountryIndexOf(unsigned long long number);
// The step of the volume scale, 0..10: the volume divided by 10, rounded up.
int RadioVolumeStep(Byte volume);

// A station's text as the settings file keeps it: in code page 1251, each
// control character a blank (the reader refuses them: a line break would
// shift every line after it). The station list gives its texts so, and the
// writer writes them so, so that the station the dialog shows is the one
// stored and read back. An address keeps its bytes but for the blanks.
UText StoredRadioText(std::string_view text);
AnsiText StoredRadioAddress(std::string_view address);

// The lines of the radio settings file.
inline constexpr std::size_t RadioIniLineCount = 7;

// Reads the settings text into radio line by line: a line that is missing,
// cut (the last line without its ending), or holds no decimal number where
// the volume (line 6) or the country (line 7) stands, leaves its field at
// the default, and every other field keeps what the file says; the four
// station texts (lines 1 to 4) are taken together or not at all, and not
// when one of them holds a control character or is empty (but the address
// of the default station, which has none). Only "1" on
// line 5 switches the radio on. False when some line was not taken whole,
// or line 5 is neither "1" nor "0".
bool ReadRadioIni(std::string_view text, TRadio& radio);
// The seven lines, CR LF after each; the station's texts as StoredRadioText
// and StoredRadioAddress give them.
std::string RadioIniText(const TRadio& radio);

// The defaults, then ZorRadio.ini of the folder above the program folder
// when it can be read. A file not read whole (or a file that cannot be
// read) is set aside as ".bad" and said (SetAsideAndTell), keeping what
// could be taken of it.
void LoadRadioIni(TRadio& radio);
// Writes Radio to ZorRadio.ini (atomically); when one of its four station
// texts is empty, the station becomes the default station first (on or off,
// volume and country stay as they are). False when the file could not be
// written, which is said once (TellUnsaved).
bool SaveRadioIni();

// ---- The station list -----------------------------------------------------------

// The texts of a station line as the settings file would keep them
// (StoredRadioText, StoredRadioAddress).
struct TStationLine {
  AnsiText Code;  // characters 1..3
  AnsiText Id;    // characters 5..11
  UText Name, Country;
  AnsiText URL;
  UText Resurs;
};

// A line that names a station: not empty and not a comment.
bool IsStationLine(std::string_view line);
TStationLine ParseStationLine(std::string_view line);

// The lines of ZorRadio.rad in the folder above the program folder, or
// nothing when it cannot be read.
std::optional<std::vector<AnsiText>> ReadStationFile();

// One item of the station list: the name shown, the identifier that finds
// its line again, and its country's number (0 for an unknown code).
struct TStationItem {
  UText Name;
  AnsiText Id;
  int Country = 0;
};
// The stations of country number code, in file order; code 0 lists all.
std::vector<TStationItem> ListStations(const std::vector<AnsiText>& lines, int code);
// The last line with the identifier, or nothing.
std::optional<TStationLine> FindStation(const std::vector<AnsiText>& lines, std::string_view id);
// The place in items whose name is name (the last one when several are),
// or -1.
int StationIndexOfName(const std::vector<TStationItem>& items, const UText& name);

// The station list that ships with the program as an example of the format.
std::string ExampleStationFile();
