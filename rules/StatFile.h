// The statistics file Morvastel.sta in the program folder: the local
// player's won and lost deals by kind, 15 numbers and a check sum, one per
// line. The program ships a valid file of zeros; every update rewrites it
// whole and atomically, so a crash leaves the old file, never half of one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text1251.h"

// Lines 1..15 (place 0 unused): for each kind gains, losses (positive),
// deals; the kinds are all-pass, misère by the player, misère by another
// seat, other contracts by the player, other contracts by another seat.
using TStatValues = std::array<double, 16>;

inline constexpr int StatAllPass = 1;
inline constexpr int StatMisereOwn = 4;
inline constexpr int StatMisereOther = 7;
inline constexpr int StatContractOwn = 10;
inline constexpr int StatContractOther = 13;

// X starts at 0; for the byte b at position i = 0, 1, ...: X ^= b rotated
// left by (i mod 32) bits; read as a signed 32-bit number. "abc" gives 297.
int32_t StatChecksum(std::string_view text);

// A number as the file keeps it: the shortest text with 15 significant
// digits, the decimal point of the C library's locale, no thousands mark.
AnsiText StatNumberText(double value);

// The file's 16 lines for these values, CR LF after each.
AnsiText StatFileText(const TStatValues& values);

// The path of the file: ExeDir + StatFileName.
std::string StatFilePath();

// Whether the file's text holds 15 lines and a 16th that is the decimal
// check sum of the first 15 joined.
bool StatFileTextValid(std::string_view text);

// Lines 1..15 of the file as numbers (either decimal separator; a line that
// is no number counts 0). Nothing when the file cannot be read.
std::optional<TStatValues> ReadStatFile(const std::string& path);
TStatValues StatValuesOf(std::string_view text);

// Start-up check: shows TxtStatFileInvalid when the file is missing or its
// check sum does not match. Repairs nothing.
void CheckStatFile();

// Adds one local deal to the file: its kind by contract (0 all-pass, 16
// misère, else a contract) and by whether the player (seat 3) declared,
// gain or loss by the player's balance. A missing file is started from
// zeros; one that fails its check is set aside (".bad", ".bad2", ...) with
// TxtStatFileInvalid and started anew. False when the file could not be
// written (the old one stays).
bool AddDealToStatFile(uint8_t contract, bool playerDeclares, double balance);
