// The program-wide state: every value that is not part of a copy's state
// (rules/GameState.h: the series and the deal, GameState; the conventions in
// force, Conv; the deal's serial; the bidding dialog's mode; the network
// role, stage and peers; the seat names; the player logged in). Modules read
// and write these variables by name; there are no accessors.
//
// This half has no Qt so that the engine can read the options and the player.
// The picture objects and cursors live with the drawing code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Text1251.h"
#include "base/WordsAll.h"

using Flag = uint8_t;  // 0 or 1
using Byte = uint8_t;

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Counters of the game-information form, in its order.
struct TCount {
  UText Count_KonAll;  // deals played by the player in all
  UText Count_KonCur;  // deals of the current hundred
  UText Count_ScoBeg;  // score before this series
  UText Count_ScoCur;  // score of this series
  UText Count_ScoAll;  // the two added
  UText Count_ReiBeg;  // rating before this series
  UText Count_ReiCur;  // rating now
};

// The internet radio.
struct TRadio {
  bool CanUse = false;   // picture library and station file were found
  UText Name;            // station name
  AnsiText URL;          // stream address
  UText Country;
  UText Resurs;          // resource name of the station logo
  bool Enabled = false;  // radio on
  Byte Volume = 0;       // 0..100 in steps of 10
  Byte KakStations = 0;  // country filter of the station list, 0 = all
};

// ---- Program identity and files -------------------------------------------

inline constexpr Byte GameId = 31;
inline UText ExeDir;  // program folder, with a trailing '/'
// The folder above the program folder, with a trailing '/', where the files
// shared with the maker's other programs lie (the news and chat state, the
// radio's station list and settings): ExeDir cut after the '/' before its
// last one; ExeDir itself for a program in the root folder (or with no '/'
// before its last one); empty while ExeDir is.
UText ParentOfExeDir();
inline const UText ClubFileName = "Morvastel.clb";
inline const UText SettingsFileName = "Morvastel.ini";
// The addresses of the online services the player sets, beside the settings.
inline const UText ServiceAddressesFileName = "Morvastel.adr";
inline const UText NetPlayersFileName = "Morvastel.net";
inline const UText StatFileName = "Morvastel.sta";
inline AnsiText FileLabel;  // characters 7..9 of line 17 of the players file
// Players files stamped with this label are the developers' own: their
// start-up is not reported to the statistics server.
inline constexpr const char* DevelopersFileLabel = "idd";
// The system's temporary folder and the name the song file used to have
// there ("temp31_20.mid"). The song now plays from memory: nothing is written
// to the temporary folder and nothing there is deleted.
inline UText TempDir;
inline UText MidiFileName;

// ---- Options (kept in the settings file) ------------------------------------
// Each default stands next to its name; SetDefaultOptions() restores them all.

struct TOptions {
  Byte LangIndex = 0;       // 0 English, 1 Russian, 2 German
  Flag SoundOn = 1;
  Flag MusicOn = 1;
  Flag GifOn = 1;           // animated pictures move
  Flag FlyCards = 1;        // cards fly when dealt and played
  Byte CardSpeed = 4;       // 1..6
  Byte WindowSize = 1;      // 1..5
  Byte ClubListMode = 1;    // menu list shows 1 score, 2 rating
  Flag OwnCursor = 1;       // the program's own cursors
  Byte CaptionStyle = 1;    // not kept in the file: 1 at every start
  Byte FaceSet = 0;         // 0..39, 0 built in
  Byte BackSet = 0;         // 0..12, 0 built in
  Flag FixedBack = 0;       // always back 7
  int32_t Background1 = 2;  // picture 1..10, 0 none
  int32_t Background2 = 0;  // colour variant 0..6
  UText FontLarge = "Comic Sans MS";
  UText FontSmall = "Comic Sans MS";
  UText FontSpecial1 = "FixedSys";
  UText FontSpecial2 = "Courier New";
  int32_t FontLargeScale = 100;
  int32_t FontSmallScale = 100;
  int32_t FontSpecial1Scale = 100;
  int32_t FontSpecial2Scale = 100;
  UText LastPlayerName = TxtDefaultName[0];
  UText ServerIP = "127.0.0.1";
  UText ServerPort = "25666";
  Flag InstallReported = 1;
  Flag LikeSent = 1;
  // Scrambled server addresses. Empty by default: with no address the
  // program makes no request at all.
  UText TopTenAddrCode;
  UText StatAddrCode;
  AnsiText Nick = "Incognito";     // at most 12
  AnsiText CountryCode = "1-001";  // at most 15
  AnsiText City = "Moscow";        // at most 15
  AnsiText Sex = "M";              // "M" or "W"
  Flag NetGame = 0;                // network play chosen
  Byte MisereTenHelp = 2;          // 0 human plays defenders, 1 computer all, 2 each his own
};

inline TOptions Options;
void SetDefaultOptions();

inline Byte& LangIndex = Options.LangIndex;
inline Flag& SoundOn = Options.SoundOn;
inline Flag& MusicOn = Options.MusicOn;
inline Flag& GifOn = Options.GifOn;
inline Flag& FlyCards = Options.FlyCards;
inline Byte& CardSpeed = Options.CardSpeed;
inline Byte& WindowSize = Options.WindowSize;
inline Byte& ClubListMode = Options.ClubListMode;
inline Flag& OwnCursor = Options.OwnCursor;
inline Byte& CaptionStyle = Options.CaptionStyle;
inline Byte& FaceSet = Options.FaceSet;
inline Byte& BackSet = Options.BackSet;
inline Flag& FixedBack = Options.FixedBack;
inline int32_t& Background1 = Options.Background1;
inline int32_t& Background2 = Options.Background2;
inline UText& FontLarge = Options.FontLarge;
inline UText& FontSmall = Options.FontSmall;
inline UText& FontSpecial1 = Options.FontSpecial1;
inline UText& FontSpecial2 = Options.FontSpecial2;
inline int32_t& FontLargeScale = Options.FontLargeScale;
inline int32_t& FontSmallScale = Options.FontSmallScale;
inline int32_t& FontSpecial1Scale = Options.FontSpecial1Scale;
inline int32_t& FontSpecial2Scale = Options.FontSpecial2Scale;
inline UText& LastPlayerName = Options.LastPlayerName;
inline UText& ServerIP = Options.ServerIP;
inline UText& ServerPort = Options.ServerPort;
inline Flag& InstallReported = Options.InstallReported;
inline Flag& LikeSent = Options.LikeSent;
inline UText& TopTenAddrCode = Options.TopTenAddrCode;
inline UText& StatAddrCode = Options.StatAddrCode;
inline AnsiText& Nick = Options.Nick;
inline AnsiText& CountryCode = Options.CountryCode;
inline AnsiText& City = Options.City;
inline AnsiText& Sex = Options.Sex;
inline Flag& NetGame = Options.NetGame;
inline Byte& MisereTenHelp = Options.MisereTenHelp;

// Descrambled TopTenAddrCode and StatAddrCode, used by the web clients.
inline AnsiText TopTenAddr;
inline AnsiText StatAddr;
// The maker's site information page in scrambled form (SiteScrambleKey).
// Empty: the site is never asked and its failure defaults apply at once.
inline AnsiText SitePageCode;

// ---- Screens and start-up -----------------------------------------------------

inline Flag FirstPaintPending = 1;
inline Flag TitleMode = 1;
inline Flag MenuMode = 0;
inline Flag LoginDone = 0;
inline Byte MenuAnimStep = 0;
inline std::array<int32_t, 20> TitleAnim{};  // moving points, letter colours, spare colour, step
inline int32_t GifStill1 = 0, GifStill2 = 0;
inline Flag FlyBufferOn = 0;
inline Byte FlySleepPhase = 0;
inline Byte CalendarIndex = 0, CalendarCount = 0;
inline Byte NewsTicks = 0, ChatTicks = 0;
inline Flag MusicClickGuard = 0;
// F10 on the action button in a local game: the caption shows the computer
// players' forecasts.
inline Flag InfoMode = 0;

// ---- Player and players file ------------------------------------------------

// The player logged in (PlayerSlot, PlayerName, his line, rating) is this
// copy's: rules/GameState.h.
inline std::array<AnsiText, 10> ClubLines;      // 1..9 used
inline std::array<AnsiText, 10> ClubMenuLines;  // 1..9 used
inline Flag CycleComplete = 0;
inline int32_t CycleScore = 0;
inline Byte ClubPlace = 0;
inline Flag PlayersFileMissing = 0;
inline Flag PlayersFileCorrupt = 0;
inline Flag PlayersFileBadLayout = 0;
// The players files marked not to be rewritten (read-only), one flag per
// file: PlayersFileBadAttr for the club file, NetPlayersFileBadAttr for the
// network file. Rewrites of a marked file are skipped.
inline Flag PlayersFileBadAttr = 0;
inline Flag NetPlayersFileBadAttr = 0;
inline int32_t ValCode = 0;
inline TCount Count;

// ---- Table geometry ------------------------------------------------------------

inline int32_t TableWidth = 760, TableHeight = 500;
inline double ScaleXFactor = 1.0, ScaleYFactor = 1.0, ScaleFactor = 1.0;
inline int32_t CardWidth = 71, CardHeight = 96;
inline Byte ClassicCards = 1;  // 1 classic bitmaps, 0 scaled pictures, 2 large pictures
inline int32_t CardGapExtra = 0;
inline Byte CardBackIndex = 1;  // 1..10
inline Byte HandPlaces = 12;
inline Byte RanksPerSuit = 8;
inline std::array<std::array<int32_t, 37>, 5> HandCardX{};  // [seat 1..4][place 1..36]
inline std::array<int32_t, 37> HandLayoutX{};
inline Byte HandLayoutMode = 0;
inline Byte HumanSeat = 3;

// ---- Network play -----------------------------------------------------------

// The network game's stage and flags (NetStage, NetAborted, ...) are this
// copy's: rules/GameState.h. NetGame, the player's choice of network play,
// is an option (above) and so the program's.
inline int32_t NetNameMax = 6;
inline Byte NetSessionGames = 10;
inline std::array<UText, 5> ChatLog;  // 1..4, oldest first
inline std::array<TRgb, 5> ChatLogColor = {TRgb{}, TRgb{128, 0, 0}, TRgb{0, 0, 128},
                                           TRgb{0, 128, 0}, TRgb{128, 128, 0}};
inline UText ChatKeyBuffer;
inline Flag HandsRevealed = 0;

// ---- Online services --------------------------------------------------------

inline Flag TopTenOn = 0, ChatOn = 0;
inline int32_t WorldScore = 0;
inline int32_t WorldPlace = -1;
inline Flag AutoChat = 0;
inline Flag NewsPending = 0, ChatPending = 0;
inline int32_t NewsNumber = 0;
inline int32_t ChatTopNumber = 0, ChatSeenNumber = 0;
inline Flag ChatNewestAtBottom = 0;
inline Flag NewsFound = 0;
inline std::array<UText, 3> NewsText;  // title, text, link
inline std::array<AnsiText, 6> LocalIPs;  // the first six local IPv4 addresses found
inline UText StoreLink, DownloadLink;
// The news page in scrambled form (PromoScrambleKey): the page the news
// check reads and the news indicator opens. Empty: no news is ever asked.
inline AnsiText NewsPageCode;
// The advert list of the banners in scrambled form (PromoScrambleKey).
// Empty: the list is never asked and the banners show "No Connect".
inline AnsiText AdvertListCode;
inline TRadio Radio;
