#include "files/RadioFiles.h"

#include <algorithm>

#include "base/FileIO.h"
#include "files/SaveFailures.h"

const std::array<TRadioCountry, RadioCountryCount + 1> RadioCountries = {{
    {"", "", "", 0},
    {"RUS", "Russian Federation", "ILEuro", 1},
    {"UA0", "Ukraine", "ILEuro", 46},
    {"BEL", "Belarus", "ILEuro", 5},
    {"MOL", "Moldova", "ILEuro", 32},
    {"EST", "Estonia", "ILEuro", 12},
    {"LAT", "Latvia", "ILEuro", 26},
    {"LIT", "Lithuania", "ILEuro", 28},
    {"ARM", "Armenia", "ILAsia", 2},
    {"GEO", "Georgia", "ILAsia", 13},
    {"AZE", "Azerbaijan", "ILAsia", 3},
    {"KZ0", "Kazakhstan", "ILAsia", 22},
    {"UZ0", "Uzbekistan", "ILAsia", 49},
    {"USA", "USA", "ILNAme", 34},
    {"CAN", "Canada", "ILNAme", 9},
    {"UK0", "United Kingdom", "ILEuro", 48},
    {"AUS", "Australia", "ILOcea", 2},
    {"DE0", "Deutschland", "ILEuro", 16},
    {"FRA", "France", "ILEuro", 15},
    {"ITA", "Italy", "ILEuro", 24},
    {"NED", "Netherlands", "ILEuro", 34},
    {"SWE", "Sweden", "ILEuro", 44},
    {"CZ0", "Czech Republic", "ILEuro", 10},
    {"ESP", "Spain", "ILEuro", 43},
    {"BRA", "Brazil", "ILSAme", 3},
    {"IND", "India", "ILAsia", 15},
    {"CHI", "China", "ILAsia", 10},
    {"JAP", "Japan", "ILAsia", 20},
    {"SK0", "South Korea", "ILAsia", 40},
}};

int RadioCountryOfCode(std::string_view code) {
  for (int k = 1; k <= RadioCountryCount; ++k)
    if (code == RadioCountries[static_cast<size_t>(k)].Code) return k;
  return 0;
}

void SetRadioDefaults(TRadio& radio) {
  radio.Name = DefaultRadioName;
  radio.URL = DefaultRadioURL;
  radio.Country = DefaultRadioCountry;
  radio.Resurs = DefaultRadioResurs;
  radio.Enabled = false;
  radio.Volume = DefaultRadioVolume;
  radio.KakStations = 0;
}

Byte RadioVolumeOf(unsigned long long number) {
  return static_cast<Byte>(std::min<unsigned long long>(number % 256, 100));
}

Byte RadioCountryIndexOf(unsigned long long number) {
  return static_cast<Byte>(std::min<unsigned long long>(number % 256, RadioCountryCount - 1));
}

int RadioVolumeStep(Byte volume) { return std::min(10, (volume + 9) / 10); }

namespace {

// A decimal number of digits only, kept modulo 256 as it is read (a longer
// number cannot overflow).
std::optional<unsigned long long> DecimalModulo256(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
  }
  return value;
}

UText RadioFilePath(const UText& name) {
  const UText dir = ParentOfExeDir();
  return dir.empty() ? UText() : dir + name;
}

}  // namespace

UText StoredRadioText(std::string_view text) { return AnsiToUtf8(BlankControlChars(Utf8ToAnsi(text))); }

AnsiText StoredRadioAddress(std::string_view address) { return BlankControlChars(address); }

bool ReadRadioIni(std::string_view text, TRadio& radio) {
  SetRadioDefaults(radio);
  std::vector<std::string> lines = SplitLines(text);
  bool whole = true;
  // Every line the program writes ends in CR LF: a last line without its
  // ending was cut (a number "17" cut to "1" would read as another), and
  // is not taken.
  if (!text.empty() && text.back() != '\n' && lines.size() <= RadioIniLineCount) {
    lines.pop_back();
    whole = false;
  }
  // The four texts name one station: a file cut within them, or an empty
  // or damaged one among them (which the save at exit would replace with
  // the default station), keeps the default station whole rather than a
  // mix of two. The default station itself has no address, and is written
  // so.
  const bool defaultStation = lines.size() >= 4 && lines[1].empty() && DefaultRadioURL.empty() &&
                              AnsiToUtf8(lines[0]) == DefaultRadioName &&
                              AnsiToUtf8(lines[2]) == DefaultRadioCountry && AnsiToUtf8(lines[3]) == DefaultRadioResurs;
  const auto stationText = [&lines, defaultStation](size_t i) {
    if (i >= lines.size()) return false;
    if (lines[i].empty()) return i == 1 && defaultStation;
    for (const char c : lines[i])
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
  };
  if (stationText(0) && stationText(1) && stationText(2) && stationText(3)) {
    radio.Name = StoredRadioText(AnsiToUtf8(lines[0]));
    radio.URL = lines[1];
    radio.Country = StoredRadioText(AnsiToUtf8(lines[2]));
    radio.Resurs = StoredRadioText(AnsiToUtf8(lines[3]));
  } else {
    whole = false;
  }
  // Only "1" switches the radio on; a line that is neither "1" nor "0" is
  // a damaged one, read as off.
  if (lines.size() >= 5) radio.Enabled = lines[4] == "1";
  if (lines.size() < 5 || (lines[4] != "1" && lines[4] != "0")) whole = false;
  // Each number on its own: a bad volume leaves the station and the country.
  const auto number = [&lines](size_t i) { return i < lines.size() ? DecimalModulo256(lines[i]) : std::nullopt; };
  if (const auto volume = number(5)) radio.Volume = RadioVolumeOf(*volume);
  else whole = false;
  if (const auto country = number(6)) radio.KakStations = RadioCountryIndexOf(*country);
  else whole = false;
  return whole;
}

std::string RadioIniText(const TRadio& radio) {
  // Never a line the reader refuses: the station would be set aside at
  // every start.
  return JoinLinesCrLf({Utf8ToAnsi(StoredRadioText(radio.Name)), StoredRadioAddress(radio.URL),
                        Utf8ToAnsi(StoredRadioText(radio.Country)), Utf8ToAnsi(StoredRadioText(radio.Resurs)),
                        radio.Enabled ? "1" : "0", std::to_string(radio.Volume), std::to_string(radio.KakStations)});
}

void LoadRadioIni(TRadio& radio) {
  SetRadioDefaults(radio);
  const UText path = RadioFilePath(RadioIniName);
  if (path.empty()) return;
  THeldFile read;
  const auto text = ReadFileBytes(path, read);
  // A file that cannot be read, or not read whole, is kept aside and said
  // before the save at exit writes the defaults over what was not taken.
  // Nothing there is no damage, and what is no file is left alone (its
  // save says it cannot save).
  if (text ? !ReadRadioIni(*text, radio) : !IsOtherThanFile(path)) SetAsideAndTell(path, text, read);
}

bool SaveRadioIni() {
  // A station with a text missing (the default station has no address) is
  // written as the default station; whether the radio is on, its volume and
  // its country are the player's and stay as they are.
  if (Radio.Name.empty() || Radio.URL.empty() || Radio.Country.empty() || Radio.Resurs.empty()) {
    TRadio station;
    SetRadioDefaults(station);
    Radio.Name = station.Name;
    Radio.URL = station.URL;
    Radio.Country = station.Country;
    Radio.Resurs = station.Resurs;
  }
  const UText path = RadioFilePath(RadioIniName);
  return !path.empty() && TellUnsaved(path, WriteFileAtomicLocked(path, RadioIniText(Radio)));
}

// ---- The station list -------------------------------------------------------------------

bool IsStationLine(std::string_view line) { return !line.empty() && line.front() != '#'; }

TStationLine ParseStationLine(std::string_view line) {
  TStationLine s;
  s.Code = AnsiText(line.substr(0, 3));
  if (line.size() > 4) s.Id = AnsiText(line.substr(4, 7));
  AnsiText fields[4];
  int count = 0;
  for (const char c : line) {
    if (c == '#') {
      if (++count > 5) break;
    } else if (count >= 2) {
      fields[count - 2] += c;
    }
  }
  // As the settings file will keep them: the station listed, chosen,
  // saved and read back is one and the same.
  s.Name = StoredRadioText(AnsiToUtf8(fields[0]));
  s.Country = StoredRadioText(AnsiToUtf8(fields[1]));
  s.URL = StoredRadioAddress(fields[2]);
  s.Resurs = StoredRadioText(AnsiToUtf8(fields[3]));
  return s;
}

std::optional<std::vector<AnsiText>> ReadStationFile() {
  const UText path = RadioFilePath(StationFileName);
  if (path.empty()) return std::nullopt;
  const auto text = ReadFileBytes(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::vector<TStationItem> ListStations(const std::vector<AnsiText>& lines, int code) {
  std::vector<TStationItem> items;
  const std::string_view wanted = code >= 1 && code <= RadioCountryCount ? RadioCountries[static_cast<size_t>(code)].Code : "";
  for (const AnsiText& line : lines) {
    if (!IsStationLine(line)) continue;
    const std::string_view lineCode = std::string_view(line).substr(0, 3);
    if (code != 0 && lineCode != wanted) continue;
    const TStationLine s = ParseStationLine(line);
    items.push_back({s.Name, s.Id, RadioCountryOfCode(lineCode)});
  }
  return items;
}

std::optional<TStationLine> FindStation(const std::vector<AnsiText>& lines, std::string_view id) {
  std::optional<TStationLine> found;
  for (const AnsiText& line : lines) {
    if (!IsStationLine(line) || line.size() < 11 || std::string_view(line).substr(4, 7) != id) continue;
    found = ParseStationLine(line);
  }
  return found;
}

int StationIndexOfName(const std::vector<TStationItem>& items, const UText& name) {
  int index = -1;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].Name == name) index = static_cast<int>(k);
  return index;
}

std::string ExampleStationFile() {
  const char* const lines[] = {
      "# Morvastel internet radio: the station list.",
      "# One station a line: code#identifier#name#country#stream address#logo",
      "# code: the country code (RUS, UA0, USA, UK0, DE0, ...); identifier: 7 characters,",
      "# unique in the file; stream address: http or https; logo: a picture of ZorRadio02.",
      "# These stations are examples: put the addresses of the streams you like here.",
      "RUS#RU00001#Волна Классики#Russian Federation#http://radio.example.org:8000/classic#RRADIO_LOGO_CLASSIC",
      "RUS#RU00002#Джаз у камина#Russian Federation#http://radio.example.org:8000/jazz#RRADIO_LOGO_JAZZ",
      "RUS#RU00003#Утренние новости#Russian Federation#http://radio.example.org:8000/news#RRADIO_LOGO_NEWS",
      "UA0#UA00001#Kyiv Morning#Ukraine#http://radio.example.org:8000/kyiv#RRADIO_LOGO_NEWS",
      "USA#US00001#Card Table Jazz#USA#http://radio.example.org:8000/cardjazz#RRADIO_LOGO_JAZZ",
      "UK0#UK00001#London Strings#United Kingdom#http://radio.example.org:8000/strings#RRADIO_LOGO_CLASSIC",
      "DE0#DE00001#Skat Welle#Deutschland#http://radio.example.org:8000/welle#RRADIO_LOGO_POP",
      "FRA#FR00001#Radio Belote#France#http://radio.example.org:8000/belote#RRADIO_LOGO_POP",
  };
  std::vector<std::string> ansi;
  for (const char* line : lines) ansi.push_back(Utf8ToAnsi(line));
  return JoinLinesCrLf(ansi);
}
