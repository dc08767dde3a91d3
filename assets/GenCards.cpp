// Card faces and suit symbols of the built-in set and of the 39 library sets.
// Each set has a style: paper, suit colours, index letters and font, court
// costume colours and headgear, ace ornament. Everything is vector drawing
// at the target size, so indices and pips stay crisp at 69 by 94.
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "assets/GenCards.h"
#include "assets/GenCommon.h"
#include "ui/CardDeck.h"
#include "ui/CardNames.h"

namespace {

// Picks the alphabet for the court and ace index letters in RankLabel; numbers 6 to 10 are the
// same in every alphabet.
enum class TLetters { English, Russian, German, GermanSuits };
// Selects the headgear branch in DrawHalfFigure, and in places the collar or panel extras too:
// TopHat adds a bow tie, Russian with a dark panel adds gold tendrils, and Egypt changes the
// jack's hair and the king's beard.
enum class THat { Classic, Egypt, Feathers, Russian, Soviet, TopHat, Simple, Maya, Tudor };
// Ornament drawn behind the centre pip of an ace; Medallion and Clock also shrink that pip so it
// fits inside the disc.
enum class TAce { Plain, Wreath, Rays, Medallion, Clock, Star, Rose };
// Surface treatment applied in DrawPaper; Gloss and Satin also shade the pips with a gradient in
// DrawPip.
enum class TPaper { Plain, Parchment, Satin, Gloss, Dark, Linen };

// Everything that differs between sets, filled by StyleOf and passed by const reference to every
// drawing routine; the defaults describe a plain card with red suits 0 and 1 and near-black suits
// 2 and 3.
struct TFaceStyle {
  // Top and bottom stops of the vertical paper gradient; a seasons style replaces both.
  QColor paper = QColor(255, 255, 252), paper2 = QColor(246, 244, 236);
  TPaper texture = TPaper::Plain;
  QColor edge = QColor(0, 0, 0, 0);  // inner frame line; transparent: none
  // Indexed by suit number 0 to 3, so a suit value outside that range must never reach SuitColorOf
  // or the court code.
  std::array<QColor, 4> suitColor = {QColor(200, 16, 32), QColor(200, 16, 32), QColor(20, 20, 24),
                                     QColor(20, 20, 24)};
  // Base robe colour for each suit's court figures; the Feathers hat and the frieze blocks also
  // borrow entries from it.
  std::array<QColor, 4> robe = {QColor(190, 30, 40), QColor(220, 150, 30), QColor(30, 90, 60), QColor(30, 60, 150)};
  // Second costume colour: the band down the robe, the sleeve mix, the bow tie and several hats.
  QColor robe2 = QColor(240, 200, 60);
  QColor trim = QColor(225, 180, 40);
  // Background of the court panel; its lightness decides between the diagonal hatch (light) and
  // the lacquer tendrils (dark, Russian hat).
  QColor panel = QColor(255, 252, 240);
  QColor skin = QColor(250, 215, 185);
  QColor hair = QColor(110, 70, 30);
  QColor ink = QColor(40, 30, 30);  // outlines of the figures
  QString font = QStringLiteral("Liberation Serif");
  TLetters letters = TLetters::English;
  TPipKind pips = TPipKind::French;
  THat hat = THat::Classic;
  TAce ace = TAce::Plain;
  // Multiplies the head radii and raises the head centre; 1.0 leaves the figure unchanged.
  double headScale = 1.0;
  // Widens the index column, enlarges its text and pip, and shrinks the centre pips by a tenth.
  bool bigIndex = false;
  bool ruff = false;       // white ruff collars
  bool flat = false;       // no outlines: a flat modern look
  bool seasons = false;    // paper tinted by suit
  bool heartsPattern = false;
  // Ornament along the court panel: 0 none, 1 a chain of rings, 2 coloured
  // blocks, 3 a stepped frieze, 4 roses in the corners, 5 stars in the corners.
  int frieze = 0;
};

// Splits a 0xRRGGBB value into its three bytes, so 0x102030 gives red 16, green 32, blue 48,
// always fully opaque.
QColor Hex(unsigned v) { return QColor((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Builds a default style and overrides only the fields each set changes; a set number without a
// case gets the defaults unchanged, and two later passes adjust fonts and friezes.
TFaceStyle StyleOf(int set) {
  TFaceStyle s;
  // Captures s by reference, so calling it overwrites the suit colours of the style being built;
  // only the tournament Skat case uses it.
  const auto fourColour = [&] {
    s.suitColor = {Hex(0xD01020), Hex(0xE08A00), Hex(0x141418), Hex(0x168030)};
  };
  switch (set) {
    case 0:  // Classical-1: the program's own deck
      s.edge = Hex(0xB8A470);
      s.ace = TAce::Wreath;
      break;
    case 1:  // Medieval-1
      s.paper = Hex(0xF6EACB); s.paper2 = Hex(0xE8D3A4); s.texture = TPaper::Parchment;
      s.robe = {Hex(0x8E1B1B), Hex(0x9A6A12), Hex(0x2F5A2A), Hex(0x263A78)};
      s.robe2 = Hex(0xD9B44A); s.trim = Hex(0xC8962A); s.panel = Hex(0xF3E2B8);
      s.font = "DejaVu Serif"; s.edge = Hex(0x8A6A30); s.ace = TAce::Medallion; s.hat = THat::Tudor;
      break;
    case 2:  // Modern
      s.paper = Hex(0xFFFFFF); s.paper2 = Hex(0xF2F5F8); s.flat = true;
      s.suitColor = {Hex(0xE8303C), Hex(0xE8303C), Hex(0x1E2A38), Hex(0x1E2A38)};
      s.robe = {Hex(0xE8505A), Hex(0xF2A93B), Hex(0x3BB08F), Hex(0x3E7CC9)};
      s.robe2 = Hex(0xFFFFFF); s.trim = Hex(0xF5C542); s.panel = Hex(0xEEF3F8);
      s.font = "DejaVu Sans"; s.hat = THat::Simple; s.ace = TAce::Plain;
      break;
    case 3:  // Ancient Egypt
      s.paper = Hex(0xF5E6C4); s.paper2 = Hex(0xE2C98E); s.texture = TPaper::Parchment;
      s.suitColor = {Hex(0xB8281C), Hex(0xB8281C), Hex(0x1A2850), Hex(0x1A2850)};
      s.robe = {Hex(0xB8281C), Hex(0x2E7F9E), Hex(0x2F7A4A), Hex(0x1A3C8C)};
      s.robe2 = Hex(0xF4F0E0); s.trim = Hex(0xD4A017); s.panel = Hex(0xF0DCA8); s.skin = Hex(0xC98E5A);
      s.hair = Hex(0x1A1A1A); s.hat = THat::Egypt; s.ace = TAce::Rays; s.edge = Hex(0x1A3C8C);
      break;
    case 4:  // Baronesse
      s.paper = Hex(0xFFF9FB); s.paper2 = Hex(0xF6E8EE);
      s.suitColor = {Hex(0xC2185B), Hex(0xC2185B), Hex(0x37294A), Hex(0x37294A)};
      s.robe = {Hex(0xD36E9A), Hex(0xE6B8C8), Hex(0x8E7CC3), Hex(0x5C6BC0)};
      s.robe2 = Hex(0xFFFFFF); s.trim = Hex(0xD4AF37); s.panel = Hex(0xFCEFF4);
      s.edge = Hex(0xD8A8BC); s.ace = TAce::Rose; s.hair = Hex(0x5A3A22);
      break;
    case 5:  // Celtic
      s.paper = Hex(0xF7F6EC); s.paper2 = Hex(0xE6EAD6);
      s.suitColor = {Hex(0xB3201E), Hex(0xB3201E), Hex(0x14361E), Hex(0x14361E)};
      s.robe = {Hex(0x9E2A2B), Hex(0xC27C0E), Hex(0x2C6E49), Hex(0x335C81)};
      s.robe2 = Hex(0xE9D8A6); s.trim = Hex(0xB08D3C); s.panel = Hex(0xECF0DC); s.hair = Hex(0xB5562A);
      s.edge = Hex(0x2C6E49); s.ace = TAce::Wreath; s.font = "DejaVu Serif";
      break;
    case 6:  // Corona
      s.robe = {Hex(0xA0162A), Hex(0xCC8A1A), Hex(0x1F6F50), Hex(0x203F8F)};
      s.trim = Hex(0xE0B020); s.panel = Hex(0xFFF7E0); s.edge = Hex(0xE0B020); s.ace = TAce::Star;
      break;
    case 7:  // Crown
      s.paper = Hex(0xFFFDF6); s.robe = {Hex(0x7B1020), Hex(0xB07A10), Hex(0x15503A), Hex(0x1B2C6B)};
      s.trim = Hex(0xD9A521); s.panel = Hex(0xF9F0D8); s.edge = Hex(0x7B1020);
      break;
    case 8:  // English Pattern
      s.robe = {Hex(0xCC2222), Hex(0xE3B000), Hex(0x1F8A3A), Hex(0x1F4FB0)};
      s.robe2 = Hex(0xF2D230); s.trim = Hex(0xF2D230); s.panel = Hex(0xFFFFFF);
      break;
    case 9:  // Frankfurt
      s.robe = {Hex(0xB51F2E), Hex(0xD69E2E), Hex(0x40734A), Hex(0x3C5A99)};
      s.font = "DejaVu Serif"; s.letters = TLetters::German; s.edge = Hex(0x555555); s.hat = THat::Tudor;
      break;
    case 10:  // Historical costumes
      s.paper = Hex(0xFBF6EA); s.paper2 = Hex(0xEFE3C8);
      s.robe = {Hex(0x7A2E3A), Hex(0xA5713A), Hex(0x4A6B3A), Hex(0x3A4E7A)};
      s.robe2 = Hex(0xEDE0C0); s.trim = Hex(0xB89A50); s.panel = Hex(0xF2E8D0); s.ruff = true;
      s.hat = THat::Tudor; s.edge = Hex(0x7A5A3A);
      break;
    case 11:  // Native Americans
      s.paper = Hex(0xF8EEDC); s.paper2 = Hex(0xE9D2AE);
      s.suitColor = {Hex(0xB23A1C), Hex(0xB23A1C), Hex(0x2B2118), Hex(0x2B2118)};
      s.robe = {Hex(0xB5532A), Hex(0xC89A3E), Hex(0x5B7A3A), Hex(0x2E6C7E)};
      s.robe2 = Hex(0xEEDCB5); s.trim = Hex(0x2E6C7E); s.panel = Hex(0xF1DDB8); s.skin = Hex(0xC68A5C);
      s.hair = Hex(0x1C1410); s.hat = THat::Feathers; s.ace = TAce::Rays; s.edge = Hex(0xB5532A);
      break;
    case 12:  // Old Garden Roses
      s.paper = Hex(0xFFFBF7); s.paper2 = Hex(0xF7EAE4);
      s.suitColor = {Hex(0xC0203A), Hex(0xC0203A), Hex(0x27402A), Hex(0x27402A)};
      s.robe = {Hex(0xC94C6A), Hex(0xE08FA0), Hex(0x6F9A5A), Hex(0x7A6FB0)};
      s.trim = Hex(0x6F9A5A); s.panel = Hex(0xFDF0F0); s.ace = TAce::Rose; s.edge = Hex(0xE8AAB8);
      break;
    case 13:  // Parrots
      s.paper = Hex(0xFBFFF5); s.paper2 = Hex(0xEAF7E0);
      s.robe = {Hex(0xE53935), Hex(0xFFB300), Hex(0x43A047), Hex(0x1E88E5)};
      s.robe2 = Hex(0xFFEB3B); s.trim = Hex(0x00ACC1); s.panel = Hex(0xF0FAE6); s.hat = THat::Feathers;
      s.edge = Hex(0x43A047);
      break;
    case 14:  // Royal
      s.robe = {Hex(0x8B0000), Hex(0x6A1B9A), Hex(0x004D40), Hex(0x0D47A1)};
      s.robe2 = Hex(0xFFD54F); s.trim = Hex(0xFFC107); s.panel = Hex(0xFFF8E1); s.edge = Hex(0x6A1B9A);
      s.ace = TAce::Medallion;
      break;
    case 15:  // Shakespeare
      s.paper = Hex(0xFAF4E6); s.paper2 = Hex(0xEDE0C4); s.texture = TPaper::Parchment;
      s.robe = {Hex(0x6B1E2E), Hex(0x8C6A2E), Hex(0x2E4A2E), Hex(0x1E2E5A)};
      s.robe2 = Hex(0x1E1E1E); s.trim = Hex(0xC9A84C); s.panel = Hex(0xF3E9D2); s.ruff = true;
      s.hat = THat::Tudor; s.font = "DejaVu Serif"; s.edge = Hex(0x6B1E2E);
      break;
    case 16:  // Big Ben
      s.paper = Hex(0xFDFCF8);
      s.suitColor = {Hex(0xC8102E), Hex(0xC8102E), Hex(0x0B1F3A), Hex(0x0B1F3A)};
      s.robe = {Hex(0xC8102E), Hex(0xB8862B), Hex(0x26543A), Hex(0x012169)};
      s.trim = Hex(0xC9A227); s.panel = Hex(0xF4F1E8); s.ace = TAce::Clock; s.edge = Hex(0x012169);
      break;
    case 17:  // Four Reigns of English History
      s.paper = Hex(0xFCF8EE);
      s.robe = {Hex(0x9B1B30), Hex(0x3F2A56), Hex(0x1D5C4A), Hex(0x233D7B)};
      s.robe2 = Hex(0xE8D48A); s.trim = Hex(0xCFA544); s.panel = Hex(0xF7EFD9); s.hat = THat::Tudor;
      s.ruff = true; s.edge = Hex(0x3F2A56);
      break;
    case 18:  // Large Print London
      s.bigIndex = true; s.font = "Liberation Sans";
      s.robe = {Hex(0xC62828), Hex(0xEF6C00), Hex(0x2E7D32), Hex(0x1565C0)};
      s.panel = Hex(0xFFFFFF); s.edge = Hex(0x9E9E9E);
      break;
    case 19:  // Classical-2
      s.robe = {Hex(0xB71C1C), Hex(0xF9A825), Hex(0x1B5E20), Hex(0x0D47A1)};
      s.trim = Hex(0xF9A825); s.panel = Hex(0xFFFFFF); s.edge = Hex(0x444444);
      break;
    case 20:  // Hearts
      s.paper = Hex(0xFFF8F8); s.robe = {Hex(0xD81B60), Hex(0xF06292), Hex(0xAD1457), Hex(0x880E4F)};
      s.robe2 = Hex(0xFFFFFF); s.trim = Hex(0xFF80AB); s.panel = Hex(0xFFEBEE); s.heartsPattern = true;
      s.edge = Hex(0xF48FB1);
      break;
    case 21:  // Seasons
      s.seasons = true; s.ace = TAce::Wreath;
      s.robe = {Hex(0x7CB342), Hex(0xFDD835), Hex(0xEF6C00), Hex(0x5C9BD5)};
      s.panel = Hex(0xFFFFFF);
      break;
    case 22:  // Rhine Style
      s.font = "DejaVu Serif"; s.letters = TLetters::German; s.hat = THat::Tudor;
      s.robe = {Hex(0xA31D24), Hex(0xD4A02A), Hex(0x3B6E3B), Hex(0x2F4F8F)};
      s.paper = Hex(0xFFFDF5); s.edge = Hex(0xA31D24); s.ace = TAce::Medallion;
      break;
    case 23:  // Medieval-2
      s.paper = Hex(0xF2E6C8); s.paper2 = Hex(0xDCC79A); s.texture = TPaper::Parchment;
      s.robe = {Hex(0x5E1914), Hex(0x7A5A14), Hex(0x1F3F26), Hex(0x1C2B55)};
      s.robe2 = Hex(0xC7A34A); s.trim = Hex(0xB38B2E); s.panel = Hex(0xEAD8AE); s.font = "DejaVu Serif";
      s.edge = Hex(0x5E1914); s.ace = TAce::Wreath; s.hat = THat::Tudor;
      break;
    case 24:  // Doods
      s.headScale = 1.45; s.flat = false; s.font = "Comic Neue";
      s.robe = {Hex(0xFF5252), Hex(0xFFAB40), Hex(0x69F0AE), Hex(0x448AFF)};
      s.robe2 = Hex(0xFFFFFF); s.trim = Hex(0xFFD740); s.panel = Hex(0xFFFDE7);
      break;
    case 25:  // Playboy: evening dress, black and gold
      s.paper = Hex(0xFFFDF8);
      s.suitColor = {Hex(0xB0001E), Hex(0xB0001E), Hex(0x111111), Hex(0x111111)};
      s.robe = {Hex(0x1A1A1A), Hex(0x2A2A2A), Hex(0x1A1A1A), Hex(0x2A2A2A)};
      s.robe2 = Hex(0xB0001E); s.trim = Hex(0xD4AF37); s.panel = Hex(0xFFF6E5); s.hat = THat::TopHat;
      s.edge = Hex(0xD4AF37); s.ace = TAce::Star;
      break;
    case 26:  // Epic
      s.paper = Hex(0xF4F0E8); s.paper2 = Hex(0xD9D2C2);
      s.robe = {Hex(0x7F1D1D), Hex(0x92400E), Hex(0x14532D), Hex(0x1E3A8A)};
      s.robe2 = Hex(0x9CA3AF); s.trim = Hex(0xCA8A04); s.panel = Hex(0xE7E0D0); s.edge = Hex(0x57534E);
      s.ace = TAce::Rays; s.font = "DejaVu Serif";
      break;
    case 27:  // USSR
      s.letters = TLetters::Russian; s.hat = THat::Soviet; s.ace = TAce::Star;
      s.robe = {Hex(0xC62828), Hex(0xB71C1C), Hex(0x556B2F), Hex(0x37474F)};
      s.robe2 = Hex(0xFFD600); s.trim = Hex(0xFFD600); s.panel = Hex(0xFFF3E0); s.edge = Hex(0xC62828);
      s.font = "DejaVu Sans";
      break;
    case 28:  // Plastic
      s.texture = TPaper::Gloss; s.flat = true; s.font = "DejaVu Sans";
      s.robe = {Hex(0xEF5350), Hex(0xFFA726), Hex(0x66BB6A), Hex(0x42A5F5)};
      s.robe2 = Hex(0xFFFFFF); s.panel = Hex(0xF5F7FA); s.hat = THat::Simple;
      break;
    case 29:  // Skat - German suits
      s.pips = TPipKind::German; s.letters = TLetters::GermanSuits; s.font = "DejaVu Serif";
      s.suitColor = {Hex(0xC62828), Hex(0xD08A10), Hex(0x6D4C2E), Hex(0x2E7D32)};
      s.robe = {Hex(0xC62828), Hex(0xD08A10), Hex(0x6D4C2E), Hex(0x2E7D32)};
      s.paper = Hex(0xFFFDF2); s.edge = Hex(0x6D4C2E); s.hat = THat::Tudor;
      break;
    case 30:  // Skat - tournament suits: four colours
      fourColour(); s.letters = TLetters::German; s.font = "DejaVu Sans";
      s.robe = {Hex(0xD01020), Hex(0xE08A00), Hex(0x303036), Hex(0x168030)};
      break;
    case 31:  // Skat - French suits
      s.letters = TLetters::German; s.font = "DejaVu Sans"; s.edge = Hex(0x888888);
      break;
    case 32:  // White palekh
      s.paper = Hex(0xFFFFFF); s.paper2 = Hex(0xF8F4EA); s.letters = TLetters::Russian;
      s.robe = {Hex(0xB71C1C), Hex(0xE65100), Hex(0x1B5E20), Hex(0x0D47A1)};
      s.robe2 = Hex(0xFFD54F); s.trim = Hex(0xC9A227); s.panel = Hex(0x1A1A1A); s.hat = THat::Russian;
      s.edge = Hex(0xC9A227); s.ace = TAce::Wreath;
      break;
    case 33:  // Diana: the hunt, greens
      s.letters = TLetters::Russian; s.paper = Hex(0xFBFDF6);
      s.robe = {Hex(0x8D2B2B), Hex(0x9E7B2F), Hex(0x2F5D2F), Hex(0x2E4A62)};
      s.trim = Hex(0x8DB255); s.panel = Hex(0xEFF5E4); s.edge = Hex(0x2F5D2F); s.ace = TAce::Wreath;
      break;
    case 34:  // Princely
      s.letters = TLetters::Russian; s.hat = THat::Russian; s.font = "DejaVu Serif";
      s.robe = {Hex(0x9C1C28), Hex(0xB8860B), Hex(0x23533A), Hex(0x1F3A75)};
      s.robe2 = Hex(0xF3D27A); s.trim = Hex(0xD4AF37); s.panel = Hex(0xFBF1DC); s.edge = Hex(0x9C1C28);
      s.ace = TAce::Medallion;
      break;
    case 35:  // For solitaires: large, plain
      s.letters = TLetters::Russian; s.bigIndex = true; s.font = "Liberation Sans"; s.flat = true;
      s.hat = THat::Simple; s.panel = Hex(0xF7F7F7);
      break;
    case 36:  // Satin
      s.letters = TLetters::Russian; s.texture = TPaper::Satin;
      s.paper = Hex(0xFFFFFF); s.paper2 = Hex(0xE9ECF3);
      s.robe = {Hex(0xAD1457), Hex(0x8E24AA), Hex(0x00897B), Hex(0x3949AB)};
      s.trim = Hex(0xC0C6D6); s.robe2 = Hex(0xF3F4F8); s.panel = Hex(0xF4F5FA); s.edge = Hex(0xB0B6C8);
      break;
    case 37:  // Slavic
      s.letters = TLetters::Russian; s.hat = THat::Russian; s.paper = Hex(0xFFFBF0);
      s.robe = {Hex(0xC62828), Hex(0xEF8F00), Hex(0x2E7D32), Hex(0x1565C0)};
      s.robe2 = Hex(0xFFFFFF); s.trim = Hex(0xC62828); s.panel = Hex(0xFFF5E1); s.edge = Hex(0xC62828);
      s.ace = TAce::Rays;
      break;
    case 38:  // Maya
      s.letters = TLetters::Russian; s.hat = THat::Maya; s.paper = Hex(0xF4EAD5); s.paper2 = Hex(0xE0CFA8);
      s.texture = TPaper::Parchment;
      s.suitColor = {Hex(0xA63A1E), Hex(0xA63A1E), Hex(0x1F3B2C), Hex(0x1F3B2C)};
      s.robe = {Hex(0xA63A1E), Hex(0xC08A2E), Hex(0x2F7D5A), Hex(0x2A6F8F)};
      s.robe2 = Hex(0x2FA38F); s.trim = Hex(0xD9A441); s.panel = Hex(0xEBD9B4); s.skin = Hex(0xB97A4E);
      s.hair = Hex(0x1A120C); s.edge = Hex(0x2F7D5A); s.ace = TAce::Rays;
      break;
    case 39:  // Bast: folk prints
      s.letters = TLetters::Russian; s.hat = THat::Russian; s.paper = Hex(0xFBF3E0); s.paper2 = Hex(0xF0E0BC);
      s.robe = {Hex(0xD84315), Hex(0xF9A825), Hex(0x558B2F), Hex(0x3949AB)};
      s.robe2 = Hex(0xFFF8E1); s.trim = Hex(0xD84315); s.panel = Hex(0xFFF3D6); s.font = "Comic Neue";
      s.edge = Hex(0xD84315); s.headScale = 1.15;
      break;
  }
  // Russian-letter sets default to a serif font; the three sets listed keep the font their own
  // case chose.
  if (s.letters == TLetters::Russian && set != 27 && set != 39 && set != 35) s.font = "DejaVu Serif";
  // Friezes are assigned in a second switch so that one table holds every set's ornament; sets not
  // listed keep frieze 0 and draw none.
  switch (set) {
    case 5: case 23: case 37: s.frieze = 1; break;
    case 3: case 11: case 39: s.frieze = 2; break;
    case 38: case 26: s.frieze = 3; break;
    case 12: case 4: case 33: s.frieze = 4; break;
    case 27: case 6: case 14: s.frieze = 5; break;
  }
  return s;
}

// Ranks 0 to 4 are the numbers 6 to 10; ranks 5 to 8 pick one letter from a four-letter string, so
// rank 7 gives "K" in English and the third Cyrillic letter in Russian.
QString RankLabel(const TFaceStyle& s, int rank) {
  static const char* const kNum[] = {"6", "7", "8", "9", "10"};
  // Precondition: rank is at least 0, since it indexes the number table directly.
  if (rank <= 4) return QString::fromLatin1(kNum[rank]);
  switch (s.letters) {
    // mid(rank - 5, 1) returns an empty string for a rank above 8, so such a card gets no index
    // text.
    case TLetters::English: return QStringLiteral("JQKA").mid(rank - 5, 1);
    case TLetters::Russian: return QString::fromUtf8("ВДКТ").mid(rank - 5, 1);
    case TLetters::German: return QStringLiteral("BDKA").mid(rank - 5, 1);
    case TLetters::GermanSuits: return QStringLiteral("UOKA").mid(rank - 5, 1);
  }
  // Reached only if the letters value matches no case.
  return QString();
}

// Single point through which pips, indices and ace ornaments get their colour, so every
// suit-colour lookup goes through the style's array.
QColor SuitColorOf(const TFaceStyle& s, int suit) { return s.suitColor[suit]; }

// One pip: the suit shape, centred on c, size px high.
void DrawPip(QPainter& p, const TFaceStyle& s, int suit, QPointF c, double size, bool upsideDown) {
  // The transform is saved and restored so the caller's coordinates are untouched; everything in
  // between works in a unit space where the suit shape spans about one unit.
  p.save();
  p.translate(c);
  if (upsideDown) p.rotate(180);
  // Scaling last means pen widths and gradient points below are in shape units: a 0.05 pen on a
  // 9-pixel pip is about 0.45 pixels.
  p.scale(size, size);
  const QPainterPath shape = SuitShape(suit, s.pips);
  const QColor col = SuitColorOf(s, suit);
  // Both shiny papers give pips a diagonal gradient from lighter at the top-left to darker at the
  // bottom-right.
  if (s.texture == TPaper::Gloss || s.texture == TPaper::Satin) {
    QLinearGradient g(QPointF(-0.3, -0.5), QPointF(0.3, 0.5));
    g.setColorAt(0, col.lighter(150));
    g.setColorAt(0.5, col);
    g.setColorAt(1, col.darker(130));
    p.fillPath(shape, g);
  } else {
    p.fillPath(shape, col);
  }
  // German suit shapes get inner details in a darker shade of the suit colour; suit 0 is left as
  // the bare shape.
  if (s.pips == TPipKind::German) {
    // Details that make the shapes read as a bell, an acorn and a leaf.
    QPen pen(col.darker(170), 0.05);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Bell: a rim line across, a clapper line and a small ball at its top.
    if (suit == 1) {
      p.drawLine(QPointF(-0.36, -0.02), QPointF(0.36, -0.02));
      p.drawLine(QPointF(0, 0.18), QPointF(0, 0.44));
      p.setBrush(col.darker(170));
      p.drawEllipse(QPointF(0, 0.18), 0.06, 0.06);
    } else if (suit == 2) {
      p.setBrush(col.darker(150));
      QPainterPath cap;
      cap.moveTo(-0.32, -0.08);
      cap.cubicTo(-0.32, -0.34, 0.32, -0.34, 0.32, -0.08);
      cap.closeSubpath();
      p.drawPath(cap);
    } else if (suit == 3) {
      p.drawLine(QPointF(0, -0.42), QPointF(0, 0.3));
      p.drawLine(QPointF(0, -0.1), QPointF(0.18, -0.24));
      p.drawLine(QPointF(0, -0.1), QPointF(-0.18, -0.24));
      p.drawLine(QPointF(0, 0.08), QPointF(0.2, -0.04));
      p.drawLine(QPointF(0, 0.08), QPointF(-0.2, -0.04));
    }
  }
  // The highlight is intersected with the shape so it never spills past the pip's outline.
  if (s.texture == TPaper::Gloss) {
    QPainterPath shine;
    shine.addEllipse(QPointF(-0.12, -0.2), 0.14, 0.08);
    p.fillPath(shine.intersected(shape), QColor(255, 255, 255, 110));
  }
  p.restore();
}

// ---- Paper and frame ------------------------------------------------------------

QPainterPath CardShape(int w, int h, bool classic) {
  // Classic cards fill the whole rectangle with square corners.
  if (classic) {
    QPainterPath p;
    p.addRect(0, 0, w, h);
    return p;
  }
  // Inset by half a pixel so a one-pixel stroke along the outline stays inside the image; the
  // corner radius is 7.5 percent of the width, about 5.2 pixels at 69 wide.
  return RoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), w * 0.075);
}

// Fills the card shape with the paper gradient and then one optional texture layer; seed makes the
// parchment blotches repeat exactly for the same card and vary between cards.
void DrawPaper(QPainter& p, const TFaceStyle& s, int suit, int w, int h, bool classic, int seed) {
  const QPainterPath shape = CardShape(w, h, classic);
  QColor top = s.paper, bottom = s.paper2;
  // Seasons paper runs from white to a tint chosen by suit, so suit must be 0 to 3 here.
  if (s.seasons) {
    static const QColor kTint[4] = {Hex(0xEAF6DD), Hex(0xFFF6D0), Hex(0xFBE3CC), Hex(0xE2EEFA)};
    top = Hex(0xFFFFFF);
    bottom = kTint[suit];
  }
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillPath(shape, g);
  // Fourteen translucent radial blotches; Hash01 gives each a position across the card and a
  // radius of 8 to 20 percent of the width.
  if (s.texture == TPaper::Parchment) {
    // Faint blotches, as on old paper.
    for (int i = 0; i < 14; ++i) {
      const double x = Hash01(i, 1, seed) * w, y = Hash01(i, 2, seed) * h, r = (0.08 + 0.12 * Hash01(i, 3, seed)) * w;
      QRadialGradient rg(QPointF(x, y), r);
      rg.setColorAt(0, QColor(150, 110, 50, 22));
      rg.setColorAt(1, QColor(150, 110, 50, 0));
      p.fillPath(shape, rg);
    }
  } else if (s.texture == TPaper::Satin) {
    QLinearGradient sheen(0, 0, w, h);
    // Seven stops alternating transparent and white at alpha 90 give three soft bright bands
    // across the diagonal.
    for (int i = 0; i <= 6; ++i) sheen.setColorAt(i / 6.0, QColor(255, 255, 255, i % 2 ? 90 : 0));
    p.fillPath(shape, sheen);
  } else if (s.texture == TPaper::Gloss) {
    // Gloss is a single white sheen fading out over the top-left 60 percent of the diagonal.
    QLinearGradient shine(0, 0, w * 0.6, h * 0.6);
    shine.setColorAt(0, QColor(255, 255, 255, 120));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(shape, shine);
  }
}

// Drawn after the face content and outside its clip, so the outline is stroked in full rather than
// cut in half by the card shape.
void DrawFrame(QPainter& p, const TFaceStyle& s, int w, int h, bool classic, double u) {
  // Only rounded cards get the grey outline; classic cards have square edges up to the image
  // border.
  if (!classic) {
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(CardShape(w, h, false));
  }
  // A fully transparent edge colour means the style has no inner frame line.
  if (s.edge.alpha() == 0) return;
  // Classic cards use a fixed 2-pixel inset; rounded ones scale the inset with u, e.g. 6.4 pixels
  // at u = 2.
  const double inset = classic ? 2.0 : 3.2 * u;
  // Pen widths here and below never drop under one pixel, so thin lines stay visible on small
  // cards.
  QPen pen(s.edge, std::max(1.0, 0.55 * u));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), 2.5 * u, 2.5 * u);
}

// ---- Index ------------------------------------------------------------------------

void DrawIndexAt(QPainter& p, const TFaceStyle& s, int rank, int suit, double u) {
  // The index occupies a column of colW at the top-left; text and pip are centred on the same
  // vertical axis.
  const double colW = (s.bigIndex ? 15.0 : 12.0) * u;
  const double x0 = (s.bigIndex ? 1.2 : 1.4) * u;
  const double y0 = (s.bigIndex ? 2.0 : 3.0) * u;
  const double textPx = (s.bigIndex ? 17.0 : 12.5) * u;
  QFont f(s.font);
  // The pixel size is rounded and kept at 8 or more, so tiny cards still get a readable label.
  f.setPixelSize(std::max(8, static_cast<int>(std::lround(textPx))));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  const QString label = RankLabel(s, rank);
  QFontMetricsF fm(f);
  double tw = fm.horizontalAdvance(label);
  // A label wider than the column is compressed horizontally: if "10" measures 14 pixels in a
  // 12-pixel column, stretch becomes 85 percent and the width is measured again for centring.
  if (tw > colW) {
    f.setStretch(static_cast<int>(100 * colW / tw));
    fm = QFontMetricsF(f);
    tw = fm.horizontalAdvance(label);
  }
  p.setFont(f);
  p.setPen(SuitColorOf(s, suit));
  const double cx = x0 + colW / 2;
  // Putting the baseline one cap height below y0 makes the top of the capital letters sit at y0.
  const double baseline = y0 + fm.capHeight();
  p.drawText(QPointF(cx - tw / 2, baseline), label);
  const double pipSize = (s.bigIndex ? 11.5 : 9.0) * u;
  // The pip's centre is half its size below a 2.2u gap under the baseline, so its top edge starts
  // just under the text.
  DrawPip(p, s, suit, QPointF(cx, baseline + 2.2 * u + pipSize / 2), pipSize, false);
}

// Draws the top-left index, then the same routine again under a 180-degree turn about the
// bottom-right corner, which places an upside-down copy in that corner.
void DrawIndices(QPainter& p, const TFaceStyle& s, int rank, int suit, int w, int h, double u) {
  DrawIndexAt(p, s, rank, suit, u);
  p.save();
  p.translate(w, h);
  p.rotate(180);
  DrawIndexAt(p, s, rank, suit, u);
  p.restore();
}

// ---- Pip cards ----------------------------------------------------------------------

void DrawPips(QPainter& p, const TFaceStyle& s, int rank, int suit, int w, int h, double u) {
  // Pip height in pixels; with bigIndex it shrinks by a tenth to leave room for the larger
  // indices.
  const double size = 14.2 * u * (s.bigIndex ? 0.9 : 1.0);
  // Horizontal positions as fractions of the card width for the left, centre and right columns.
  const double L = 0.305, C = 0.5, R = 0.695;
  std::vector<QPointF> at;
  // Adds one pip position per y fraction at column x; positions are fractions and become pixels
  // only when drawn.
  const auto col = [&](double x, std::initializer_list<double> ys) {
    for (double y : ys) at.emplace_back(x, y);
  };
  // Top and bottom pip rows sit at these height fractions, symmetric about the middle.
  const double t = 0.205, b = 0.795;
  // Rank 0 to 4 means 6 to 10 pips: two columns of three give 6, plus one or two centre pips give
  // 7 and 8; columns of four give 9 with one centre pip and 10 with two.
  switch (rank) {
    case 0: col(L, {t, 0.5, b}); col(R, {t, 0.5, b}); break;
    case 1: col(L, {t, 0.5, b}); col(R, {t, 0.5, b}); col(C, {0.3525}); break;
    case 2: col(L, {t, 0.5, b}); col(R, {t, 0.5, b}); col(C, {0.3525, 0.6475}); break;
    case 3: col(L, {t, 0.401, 0.599, b}); col(R, {t, 0.401, 0.599, b}); col(C, {0.5}); break;
    case 4: col(L, {t, 0.401, 0.599, b}); col(R, {t, 0.401, 0.599, b}); col(C, {0.303, 0.697}); break;
  }
  // Pips in the lower half are turned upside down, as on a printed card; a pip exactly on the
  // middle line stays upright.
  for (const QPointF& q : at) DrawPip(p, s, suit, QPointF(q.x() * w, q.y() * h), size, q.y() > 0.5);
}

// ---- Aces ---------------------------------------------------------------------------

void DrawAce(QPainter& p, const TFaceStyle& s, int suit, int w, int h, double u) {
  // Every ornament and the pip are centred on the card's centre.
  const QPointF c(w / 2.0, h / 2.0);
  // Ornament scale: the smaller of 46 percent of the width and 32u, so 69 by 94 gives min(31.74,
  // 32) = 31.74 pixels.
  const double big = std::min(w * 0.46, 32.0 * u);
  const QColor col = SuitColorOf(s, suit);
  // The save and restore around the ornament keep its pen and brush changes from reaching the pip
  // and spade dots below.
  p.save();
  switch (s.ace) {
    case TAce::Plain: break;
    case TAce::Wreath: {
      // The leaf colour leans towards the set's trim colour unless trim is fully transparent.
      const QColor leaf = s.trim.alpha() ? Mix(s.trim, QColor(60, 120, 50), 0.55) : QColor(70, 130, 60);
      const double r = big * 0.78;
      for (int i = 0; i < 18; ++i) {
        // With the angle offset by a quarter turn, position 0 lies at the bottom and position 9 at
        // the top, so skipping both leaves 16 leaves and opens the wreath there.
        if (i == 0 || i == 9) continue;  // open at top and bottom
        const double a = i * 2 * M_PI / 18 + M_PI / 2;
        // The ring is stretched by 1.1 vertically to follow the card's taller shape.
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * 1.1 * std::sin(a));
        p.save();
        p.translate(q);
        // Each leaf is turned to follow the ring, then tilted 35 degrees one way on one side and
        // the other way on the other, so both halves point the same way round.
        p.rotate(a * 180 / M_PI + 90 + (i < 9 ? 35 : -35));
        QPainterPath lp;
        lp.addEllipse(QPointF(0, 0), 2.6 * u, 1.2 * u);
        p.fillPath(lp, leaf);
        p.restore();
      }
      break;
    }
    case TAce::Rays: {
      QPen pen(Mix(s.trim, Qt::white, 0.25), std::max(1.0, 0.7 * u));
      p.setPen(pen);
      for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        // Rays start at 62 percent of big and alternate between full and 86 percent length, so 24
        // lines make 12 long and 12 short rays.
        const double r1 = big * 0.62, r2 = big * (i % 2 ? 0.86 : 1.0);
        p.drawLine(QPointF(c.x() + r1 * std::cos(a), c.y() + r1 * std::sin(a)),
                   QPointF(c.x() + r2 * std::cos(a), c.y() + r2 * std::sin(a)));
      }
      break;
    }
    case TAce::Medallion:
    case TAce::Clock: {
      // A disc shaded from the panel colour at the centre towards trim at the rim, with a thinner
      // inner ring at 90 percent.
      const double r = big * 0.8;
      QRadialGradient g(c, r);
      g.setColorAt(0, s.panel.lighter(104));
      g.setColorAt(1, Mix(s.panel, s.trim, 0.35));
      p.setBrush(g);
      p.setPen(QPen(s.trim, std::max(1.0, 0.9 * u)));
      p.drawEllipse(c, r, r);
      p.setPen(QPen(s.trim.darker(130), std::max(1.0, 0.4 * u)));
      p.drawEllipse(c, r * 0.9, r * 0.9);
      if (s.ace == TAce::Clock) {
        p.setPen(QPen(QColor(40, 40, 60), std::max(1.0, 0.6 * u)));
        // Twelve ticks, one every 30 degrees, between 78 and 88 percent of the disc radius.
        for (int i = 0; i < 12; ++i) {
          const double a = i * M_PI / 6;
          p.drawLine(QPointF(c.x() + r * 0.78 * std::cos(a), c.y() + r * 0.78 * std::sin(a)),
                     QPointF(c.x() + r * 0.88 * std::cos(a), c.y() + r * 0.88 * std::sin(a)));
        }
      }
      break;
    }
    case TAce::Star: {
      // Eight-pointed star drawn twice, filled then outlined, with the same StarPath arguments so
      // the outline matches the fill.
      p.fillPath(StarPath(c, big * 0.95, 0.5, 8, M_PI / 8), Mix(s.trim, Qt::white, 0.55));
      p.setPen(QPen(s.trim, std::max(1.0, 0.5 * u)));
      p.setBrush(Qt::NoBrush);
      p.drawPath(StarPath(c, big * 0.95, 0.5, 8, M_PI / 8));
      break;
    }
    case TAce::Rose: {
      for (int i = 0; i < 8; ++i) {
        // Eight small roses offset by 22.5 degrees, so none sits straight above, below or beside
        // the centre; each is a pale outer dot and a stronger inner dot.
        const double a = i * M_PI / 4 + M_PI / 8;
        const QPointF q(c.x() + big * 0.78 * std::cos(a), c.y() + big * 0.88 * std::sin(a));
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(col, Qt::white, 0.55));
        p.drawEllipse(q, 2.6 * u, 2.6 * u);
        p.setBrush(Mix(col, Qt::white, 0.2));
        p.drawEllipse(q, 1.2 * u, 1.2 * u);
      }
      break;
    }
  }
  p.restore();
  // Inside a medallion or clock the pip shrinks to 90 percent of big, so its half-height of 0.45
  // big stays within the 0.8 big disc.
  const double pip = s.ace == TAce::Medallion || s.ace == TAce::Clock ? big * 0.9 : big;
  // Suit 3 is drawn 8 percent larger than the others.
  DrawPip(p, s, suit, c, suit == 3 ? pip * 1.08 : pip, false);
  // Flat styles skip the extra dots on suit 3.
  if (suit == 3 && !s.flat) {
    // The ace of spades carries a little more: a ring of dots.
    p.setPen(Qt::NoPen);
    // The dots are the suit colour blended 35 percent towards the paper, so they read as a pale
    // ring.
    p.setBrush(Mix(col, s.paper, 0.35));
    for (int i = 0; i < 16; ++i) {
      const double a = i * M_PI / 8;
      p.drawEllipse(QPointF(c.x() + big * 0.68 * std::cos(a), c.y() + big * 0.72 * std::sin(a)), 0.7 * u, 0.7 * u);
    }
  }
}

// ---- Court cards ------------------------------------------------------------------------

// One half of the double-headed figure, in a box 0..1 wide and 0..1 high
// whose bottom edge is the middle of the card.
void DrawHalfFigure(QPainter& p, const TFaceStyle& s, int rank, int suit, double px) {
  // Rank numbers 5, 6 and 7 mean jack, queen and king; any other rank gets the jack's plain robe
  // stripes and collar but no attribute or hand.
  const bool king = rank == 7, queen = rank == 6, jack = rank == 5;
  const QColor robe = s.robe[suit];
  const QColor dark = s.ink;
  // px is one device pixel in the figure's unit box, so pens defined as multiples of px keep a
  // fixed pixel width whatever the card size.
  const QPen outline = s.flat ? QPen(Qt::NoPen) : QPen(dark, px * 0.55);
  const double hs = s.headScale;
  // A bigger head is raised to keep its bottom near the neck: headScale 1.45 moves the centre from
  // 0.42 to 0.393.
  const QPointF head(0.5, 0.42 - (hs - 1) * 0.06);
  // Head, hair and headgear are drawn 1.25 times larger about the neck, so
  // the faces read well at the small size.
  const auto headScale = [&](bool on) {
    if (on) {
      p.save();
      p.translate(0.5, 0.62);
      p.scale(1.25, 1.25);
      p.translate(-0.5, -0.62);
    } else {
      p.restore();
    }
  };
  const double hrx = 0.12 * hs, hry = 0.15 * hs;

  // The attribute behind the figure: a sword, a flower, a halberd.
  const QPen thin(dark, px * 0.45);
  // The attribute is drawn first so the robe and hand painted later overlap it.
  if (king) {
    p.setPen(s.flat ? QPen(Qt::NoPen) : thin);
    p.setBrush(QColor(210, 215, 225));
    QPolygonF blade;
    blade << QPointF(0.115, 0.98) << QPointF(0.115, 0.2) << QPointF(0.14, 0.12) << QPointF(0.165, 0.2)
          << QPointF(0.165, 0.98);
    p.drawPolygon(blade);
    p.setBrush(s.trim);
    p.drawRect(QRectF(0.06, 0.62, 0.16, 0.04));
    p.drawEllipse(QPointF(0.14, 0.71), 0.03, 0.03);
  } else if (queen) {
    p.setPen(QPen(QColor(50, 110, 40), px * 0.8));
    p.drawLine(QPointF(0.16, 0.98), QPointF(0.17, 0.42));
    p.setPen(s.flat ? QPen(Qt::NoPen) : thin);
    // If this suit's colour equals suit 2's, the flower uses a fixed pink instead of that colour.
    const QColor bloom = s.suitColor[suit] == s.suitColor[2] ? QColor(220, 60, 90) : Mix(s.suitColor[suit], Qt::white, 0.15);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5 - M_PI / 2;
      p.setBrush(bloom);
      p.drawEllipse(QPointF(0.17 + 0.045 * std::cos(a), 0.36 + 0.045 * std::sin(a)), 0.04, 0.04);
    }
    p.setBrush(s.trim);
    p.drawEllipse(QPointF(0.17, 0.36), 0.03, 0.03);
    p.setBrush(QColor(70, 140, 60));
    p.drawEllipse(QPointF(0.21, 0.55), 0.04, 0.02);
  } else if (jack) {
    p.setPen(QPen(QColor(120, 80, 40), px * 1.1));
    p.drawLine(QPointF(0.86, 0.99), QPointF(0.86, 0.1));
    p.setPen(s.flat ? QPen(Qt::NoPen) : thin);
    p.setBrush(QColor(205, 210, 220));
    QPolygonF axe;
    axe << QPointF(0.86, 0.14) << QPointF(0.96, 0.12) << QPointF(0.98, 0.2) << QPointF(0.96, 0.28)
        << QPointF(0.86, 0.26);
    p.drawPolygon(axe);
    QPolygonF tip;
    tip << QPointF(0.84, 0.1) << QPointF(0.86, 0.02) << QPointF(0.88, 0.1);
    p.drawPolygon(tip);
  }

  // Hair behind the head.
  headScale(true);
  p.setPen(outline);
  // Hair is drawn before the robe and head so only its edges show; queens get a wider, lower mass,
  // and jacks get none under the Egypt headcloth.
  if (queen || (jack && s.hat != THat::Egypt)) {
    p.setBrush(s.hair);
    p.drawEllipse(QPointF(head.x(), head.y() + (queen ? 0.05 : 0.01)), hrx * (queen ? 1.5 : 1.3),
                  hry * (queen ? 1.35 : 1.05));
  }
  // The headcloth is a trapezoid from above the head to below the chin, filled with trim and then
  // clipped so the ten stripes stay inside it.
  if (s.hat == THat::Egypt) {
    // The striped headcloth falls to the shoulders.
    QPainterPath cloth;
    cloth.moveTo(head.x() - hrx * 1.05, head.y() - hry * 0.6);
    cloth.lineTo(head.x() - hrx * 1.7, head.y() + hry * 1.5);
    cloth.lineTo(head.x() + hrx * 1.7, head.y() + hry * 1.5);
    cloth.lineTo(head.x() + hrx * 1.05, head.y() - hry * 0.6);
    cloth.closeSubpath();
    p.setBrush(s.trim);
    p.drawPath(cloth);
    p.save();
    p.setClipPath(cloth);
    p.setPen(QPen(Hex(0x1A3C8C), px * 0.9));
    for (int i = 0; i < 10; ++i) {
      const double y = head.y() - hry * 0.6 + i * hry * 0.23;
      p.drawLine(QPointF(0, y), QPointF(1, y));
    }
    p.restore();
  }
  // The robe and collar are drawn at normal size, outside the head enlargement.
  headScale(false);

  // The robe.
  QPainterPath body;
  // The robe outline runs up from the card's middle line, curves over the shoulders at height 0.62
  // and down the other side, filling almost the full box width.
  body.moveTo(0.03, 1.0);
  body.lineTo(0.03, 0.86);
  body.cubicTo(0.05, 0.72, 0.18, 0.64, 0.34, 0.62);
  body.lineTo(0.66, 0.62);
  body.cubicTo(0.82, 0.64, 0.95, 0.72, 0.97, 0.86);
  body.lineTo(0.97, 1.0);
  body.closeSubpath();
  // The gradient spans the robe's height only, lighter at the shoulders and slightly darker at the
  // middle line.
  QLinearGradient rg(0, 0.6, 0, 1.0);
  rg.setColorAt(0, robe.lighter(125));
  rg.setColorAt(1, robe.darker(105));
  p.setPen(outline);
  p.setBrush(rg);
  p.drawPath(body);
  // Each rank wears its own cloth: lozenges with an ermine hem for a king,
  // flowers for a queen, stripes for a jack.
  p.save();
  // Clipped to the robe so the pattern lines can run past its edges without spilling onto the
  // panel.
  p.setClipPath(body);
  if (king) {
    p.setPen(QPen(Mix(robe, s.trim, 0.6), px * 0.5));
    // Two families of diagonal lines crossing each other make the lozenge pattern; starting at -1
    // lets lines that begin left of the box still cross it.
    for (double d = -1.0; d < 1.2; d += 0.09) {
      p.drawLine(QPointF(d, 0.6), QPointF(d + 0.4, 1.0));
      p.drawLine(QPointF(d + 0.4, 0.6), QPointF(d, 1.0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 245));
    // The hem strip along the bottom 8 percent, with small black flecks every 0.11 across it.
    p.drawRect(QRectF(0, 0.92, 1, 0.08));
    p.setBrush(QColor(25, 25, 25));
    for (double x = 0.08; x < 1; x += 0.11) p.drawEllipse(QPointF(x, 0.96), 0.008, 0.016);
  } else if (queen) {
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(robe, Qt::white, 0.45));
    // Five staggered rows of nine dots; odd rows shift by half a step.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 9; ++col)
        p.drawEllipse(QPointF(0.06 + col * 0.11 + (row % 2) * 0.055, 0.68 + row * 0.075), 0.018, 0.018);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(robe.darker(125));
    for (double x = 0.0; x < 1; x += 0.12) p.drawRect(QRectF(x, 0.6, 0.05, 0.4));
  }
  p.restore();
  p.setPen(outline);
  // A band down the middle with studs, and a second colour on the sleeves.
  p.setBrush(s.robe2);
  p.drawRect(QRectF(0.43, 0.66, 0.14, 0.34));
  p.setBrush(Mix(robe, s.robe2, 0.45));
  QPainterPath sleeveL, sleeveR;
  sleeveL.moveTo(0.03, 1.0);
  sleeveL.lineTo(0.03, 0.86);
  sleeveL.cubicTo(0.05, 0.76, 0.12, 0.7, 0.2, 0.67);
  sleeveL.lineTo(0.24, 1.0);
  sleeveL.closeSubpath();
  p.drawPath(sleeveL);
  // Maps x to 1 - x, so the left sleeve drawn once gives the right one as its mirror.
  QTransform mirror(-1, 0, 0, 1, 1, 0);
  p.drawPath(mirror.map(sleeveL));
  p.setPen(Qt::NoPen);
  p.setBrush(s.trim);
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(0.5, 0.71 + i * 0.085), 0.022, 0.022);

  // The hand that holds the attribute.
  p.setPen(outline);
  p.setBrush(s.skin);
  // Each hand sits over the lower end of its rank's attribute: at x 0.14 for the sword, 0.17 for
  // the flower stem and 0.86 for the halberd shaft.
  if (king) p.drawEllipse(QPointF(0.14, 0.8), 0.045, 0.04);
  if (queen) p.drawEllipse(QPointF(0.17, 0.8), 0.045, 0.04);
  if (jack) p.drawEllipse(QPointF(0.86, 0.8), 0.045, 0.04);

  // Collar: ermine for a king, lace or a ruff otherwise.
  QPainterPath collar;
  collar.moveTo(0.3, 0.62);
  collar.quadTo(0.5, 0.8, 0.7, 0.62);
  collar.quadTo(0.5, 0.68, 0.3, 0.62);
  collar.closeSubpath();
  // A ruff style replaces every rank's collar with a white ellipse.
  if (s.ruff) {
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(0.5, 0.6), 0.2, 0.06);
  } else if (king) {
    p.setBrush(QColor(250, 250, 245));
    p.drawPath(collar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    for (double x : {0.38, 0.46, 0.54, 0.62}) p.drawEllipse(QPointF(x, 0.665), 0.01, 0.014);
  } else {
    p.setBrush(jack ? s.trim : QColor(250, 246, 236));
    p.drawPath(collar);
  }
  if (s.hat == THat::TopHat) {
    // A bow tie with the evening dress.
    p.setPen(outline);
    p.setBrush(s.robe2);
    QPolygonF bow;
    bow << QPointF(0.42, 0.6) << QPointF(0.5, 0.64) << QPointF(0.58, 0.6) << QPointF(0.58, 0.7)
        << QPointF(0.5, 0.66) << QPointF(0.42, 0.7);
    p.drawPolygon(bow);
  }

  // Neck and head.
  headScale(true);
  p.setPen(outline);
  p.setBrush(s.skin);
  // The neck rectangle runs from inside the lower part of the head down to just past the shoulder
  // line at 0.62, so no gap shows whatever the head scale.
  p.drawRect(QRectF(0.455, head.y() + hry * 0.7, 0.09, 0.62 - head.y() - hry * 0.7 + 0.01));
  // Highlight centre is up and to the left of the head's centre, giving a lit left side.
  QRadialGradient fg(QPointF(head.x() - hrx * 0.3, head.y() - hry * 0.3), hrx * 2);
  fg.setColorAt(0, s.skin.lighter(108));
  fg.setColorAt(1, s.skin.darker(112));
  p.setBrush(fg);
  p.drawEllipse(head, hrx, hry);

  // Face.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30));
  const double eye = 0.014 * hs;
  p.drawEllipse(QPointF(head.x() - hrx * 0.38, head.y() - hry * 0.08), eye * 1.1, eye);
  p.drawEllipse(QPointF(head.x() + hrx * 0.38, head.y() - hry * 0.08), eye * 1.1, eye);
  p.setBrush(QColor(210, 90, 90, 90));
  p.drawEllipse(QPointF(head.x() - hrx * 0.55, head.y() + hry * 0.3), hrx * 0.18, hry * 0.1);
  p.drawEllipse(QPointF(head.x() + hrx * 0.55, head.y() + hry * 0.3), hrx * 0.18, hry * 0.1);
  p.setPen(QPen(QColor(150, 40, 40), px * 0.5));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: the arc runs from 200 to 340 degrees, the lower part of
  // the ellipse, giving a smile.
  p.drawArc(QRectF(head.x() - hrx * 0.28, head.y() + hry * 0.28, hrx * 0.56, hry * 0.3), 200 * 16, 140 * 16);
  p.setPen(QPen(QColor(120, 80, 60), px * 0.4));
  p.drawLine(QPointF(head.x(), head.y() - hry * 0.02), QPointF(head.x() - hrx * 0.08, head.y() + hry * 0.2));

  // A king's beard and moustache.
  if (king) {
    p.setPen(outline);
    // lighter(100) leaves the colour as is, so Egypt beards keep the hair colour while others are
    // lightened.
    p.setBrush(s.hair.lighter(s.hat == THat::Egypt ? 100 : 140));
    QPainterPath beard;
    beard.moveTo(head.x() - hrx * 0.95, head.y() + hry * 0.1);
    beard.quadTo(head.x() - hrx * 0.7, head.y() + hry * 1.35, head.x(), head.y() + hry * (s.hat == THat::Egypt ? 1.6 : 1.45));
    beard.quadTo(head.x() + hrx * 0.7, head.y() + hry * 1.35, head.x() + hrx * 0.95, head.y() + hry * 0.1);
    beard.quadTo(head.x(), head.y() + hry * 0.75, head.x() - hrx * 0.95, head.y() + hry * 0.1);
    beard.closeSubpath();
    p.drawPath(beard);
  }

  // Headgear.
  p.setPen(outline);
  // Every hat is positioned from the top of the head ellipse, so hats follow headScale
  // automatically.
  const double top = head.y() - hry;
  switch (s.hat) {
    case THat::Classic:
    case THat::Tudor: {
      if (king) {
        QPolygonF crown;
        crown << QPointF(0.37, top + 0.05) << QPointF(0.36, top - 0.11) << QPointF(0.43, top - 0.04)
              << QPointF(0.5, top - 0.14) << QPointF(0.57, top - 0.04) << QPointF(0.64, top - 0.11)
              << QPointF(0.63, top + 0.05);
        p.setBrush(s.trim);
        p.drawPolygon(crown);
        p.setBrush(s.suitColor[0]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0.5, top + 0.0), 0.022, 0.022);
        p.setBrush(QColor(40, 80, 180));
        p.drawEllipse(QPointF(0.42, top + 0.005), 0.016, 0.016);
        p.drawEllipse(QPointF(0.58, top + 0.005), 0.016, 0.016);
      } else if (queen) {
        p.setBrush(s.trim);
        QPainterPath tiara;
        tiara.moveTo(0.38, top + 0.06);
        tiara.lineTo(0.38, top - 0.02);
        for (int i = 0; i < 4; ++i) {
          const double x = 0.38 + i * 0.08;
          tiara.quadTo(x + 0.04, top - 0.1, x + 0.08, top - 0.02);
        }
        tiara.lineTo(0.62, top + 0.06);
        tiara.closeSubpath();
        p.drawPath(tiara);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(0.42 + i * 0.08, top - 0.055), 0.014, 0.014);
      } else {
        // A cap with a brim and a feather.
        p.setBrush(s.hat == THat::Tudor ? QColor(30, 30, 36) : s.robe2);
        QPainterPath cap;
        cap.moveTo(0.33, top + 0.07);
        cap.cubicTo(0.33, top - 0.1, 0.67, top - 0.1, 0.67, top + 0.07);
        cap.closeSubpath();
        p.drawPath(cap);
        p.setBrush(s.trim);
        p.drawRect(QRectF(0.33, top + 0.04, 0.34, 0.035));
        // The feather is light grey when this suit shares suit 0's colour, otherwise a lightened
        // robe colour.
        p.setPen(QPen(s.suitColor[suit] == s.suitColor[0] ? QColor(240, 240, 240) : Mix(s.robe[suit], Qt::white, 0.3),
                      px * 1.4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath feather;
        feather.moveTo(0.62, top + 0.0);
        feather.quadTo(0.78, top - 0.12, 0.8, top - 0.2);
        p.setBrush(Qt::NoBrush);
        p.drawPath(feather);
      }
      break;
    }
    case THat::Egypt: {
      p.setBrush(s.trim);
      QPainterPath band;
      band.addRect(QRectF(head.x() - hrx * 1.08, top + 0.02, hrx * 2.16, 0.05));
      p.drawPath(band);
      if (king) {
        p.setBrush(QColor(240, 240, 235));
        QPainterPath crown;
        crown.moveTo(0.41, top + 0.03);
        crown.cubicTo(0.41, top - 0.2, 0.59, top - 0.2, 0.59, top + 0.03);
        crown.closeSubpath();
        p.drawPath(crown);
      } else if (queen) {
        p.setBrush(Hex(0x1A3C8C));
        p.drawEllipse(QPointF(0.5, top - 0.03), 0.1, 0.05);
        p.setBrush(s.trim);
        p.drawEllipse(QPointF(0.5, top - 0.06), 0.03, 0.03);
      }
      break;
    }
    case THat::Feathers: {
      // Odd feather counts, 9, 7 or 5 by rank, spread 0.28 radians apart and centred on the
      // vertical.
      const int n = king ? 9 : queen ? 7 : 5;
      for (int i = 0; i < n; ++i) {
        const double a = -M_PI / 2 + (i - (n - 1) / 2.0) * 0.28;
        p.save();
        p.translate(head.x(), top + 0.05);
        p.rotate(a * 180 / M_PI + 90);
        QPainterPath f;
        f.addEllipse(QPointF(0, -0.14), 0.028, 0.12);
        // Alternate feathers are off-white; the others take robe colours of successive suits,
        // wrapped by % 4 so the index stays 0 to 3.
        p.setBrush(i % 2 ? QColor(250, 248, 240) : s.robe[(suit + i) % 4].lighter(130));
        p.drawPath(f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 25, 20));
        p.drawEllipse(QPointF(0, -0.24), 0.024, 0.03);
        // The outline pen is set back because the dark tip above was drawn with no pen.
        p.setPen(outline);
        p.restore();
      }
      p.setBrush(s.trim);
      p.drawRect(QRectF(head.x() - hrx * 1.05, top + 0.03, hrx * 2.1, 0.04));
      break;
    }
    case THat::Russian: {
      if (king) {
        // A fur-rimmed cap under a golden dome with a cross.
        p.setBrush(s.trim);
        QPainterPath dome;
        dome.moveTo(0.37, top + 0.04);
        dome.cubicTo(0.37, top - 0.17, 0.63, top - 0.17, 0.63, top + 0.04);
        dome.closeSubpath();
        p.drawPath(dome);
        p.setBrush(QColor(110, 70, 40));
        p.drawRoundedRect(QRectF(0.35, top + 0.01, 0.3, 0.06), 0.02, 0.02);
        p.setPen(QPen(s.trim.darker(130), px * 0.8));
        // A vertical and a short horizontal line above the dome form the cross.
        p.drawLine(QPointF(0.5, top - 0.13), QPointF(0.5, top - 0.21));
        p.drawLine(QPointF(0.475, top - 0.185), QPointF(0.525, top - 0.185));
      } else if (queen) {
        // A kokoshnik with pearls.
        p.setBrush(s.robe2.isValid() ? Mix(s.robe[suit], s.trim, 0.4) : s.trim);
        QPainterPath k;
        k.moveTo(0.33, top + 0.07);
        k.cubicTo(0.3, top - 0.2, 0.7, top - 0.2, 0.67, top + 0.07);
        k.closeSubpath();
        p.drawPath(k);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 250));
        // Seven pearls along the upper half circle, from 180 to 360 degrees in steps of 30.
        for (int i = 0; i < 7; ++i) {
          const double a = M_PI + i * M_PI / 6;
          p.drawEllipse(QPointF(0.5 + 0.14 * std::cos(a), top - 0.0 + 0.14 * std::sin(a)), 0.014, 0.014);
        }
      } else {
        p.setBrush(s.robe[suit].darker(110));
        QPainterPath capPath;
        capPath.moveTo(0.35, top + 0.06);
        capPath.cubicTo(0.35, top - 0.12, 0.65, top - 0.12, 0.65, top + 0.06);
        capPath.closeSubpath();
        p.drawPath(capPath);
        p.setBrush(QColor(120, 80, 50));
        p.drawRoundedRect(QRectF(0.34, top + 0.02, 0.32, 0.055), 0.02, 0.02);
      }
      break;
    }
    case THat::Soviet: {
      if (king) {
        // A peaked cap with a star.
        p.setBrush(QColor(60, 70, 50));
        p.drawRoundedRect(QRectF(0.34, top - 0.06, 0.32, 0.1), 0.03, 0.03);
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(0.34, top + 0.03, 0.32, 0.03));
        p.fillPath(StarPath(QPointF(0.5, top - 0.015), 0.04), QColor(220, 30, 30));
      } else if (queen) {
        // A red kerchief.
        p.setBrush(QColor(210, 40, 40));
        QPainterPath kerchief;
        kerchief.moveTo(head.x() - hrx * 1.15, head.y() + hry * 0.2);
        kerchief.cubicTo(head.x() - hrx * 1.3, top - 0.1, head.x() + hrx * 1.3, top - 0.1, head.x() + hrx * 1.15,
                         head.y() + hry * 0.2);
        kerchief.quadTo(head.x(), top + 0.06, head.x() - hrx * 1.15, head.y() + hry * 0.2);
        p.drawPath(kerchief);
      } else {
        // A pointed cloth helmet with a star.
        p.setBrush(QColor(90, 100, 70));
        QPolygonF helmet;
        helmet << QPointF(0.35, top + 0.06) << QPointF(0.5, top - 0.17) << QPointF(0.65, top + 0.06);
        p.drawPolygon(helmet);
        p.fillPath(StarPath(QPointF(0.5, top - 0.02), 0.04), QColor(220, 30, 30));
      }
      break;
    }
    case THat::TopHat: {
      p.setBrush(QColor(20, 20, 22));
      if (king) {
        p.drawRect(QRectF(0.4, top - 0.16, 0.2, 0.2));
        p.drawRect(QRectF(0.33, top + 0.03, 0.34, 0.03));
        p.setBrush(s.robe2);
        p.drawRect(QRectF(0.4, top - 0.0, 0.2, 0.03));
      } else if (queen) {
        p.drawEllipse(QPointF(0.5, top + 0.02), 0.2, 0.04);
        p.setBrush(s.robe2);
        p.drawEllipse(QPointF(0.6, top - 0.0), 0.04, 0.04);
      } else {
        p.drawRoundedRect(QRectF(0.37, top - 0.05, 0.26, 0.1), 0.03, 0.03);
        p.drawRect(QRectF(0.37, top + 0.03, 0.34, 0.025));
      }
      break;
    }
    case THat::Simple: {
      p.setBrush(king ? s.trim : queen ? Mix(s.trim, Qt::white, 0.3) : s.robe2);
      if (king) {
        QPolygonF c;
        c << QPointF(0.38, top + 0.05) << QPointF(0.38, top - 0.08) << QPointF(0.44, top - 0.02)
          << QPointF(0.5, top - 0.1) << QPointF(0.56, top - 0.02) << QPointF(0.62, top - 0.08)
          << QPointF(0.62, top + 0.05);
        p.drawPolygon(c);
      } else if (queen) {
        p.drawEllipse(QPointF(0.5, top - 0.02), 0.09, 0.05);
      } else {
        p.drawChord(QRectF(0.35, top - 0.06, 0.3, 0.16), 0, 180 * 16);
      }
      break;
    }
    case THat::Maya: {
      // A tall stepped headdress.
      p.setBrush(s.robe2);
      p.drawRect(QRectF(0.36, top - 0.02, 0.28, 0.07));
      p.setBrush(s.trim);
      p.drawRect(QRectF(0.4, top - 0.09, 0.2, 0.07));
      p.setBrush(s.robe[suit]);
      p.drawRect(QRectF(0.44, top - 0.16, 0.12, 0.07));
      p.setBrush(QColor(40, 150, 110));
      for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(0.42 + i * 0.08, top - 0.2), 0.03, 0.06);
      break;
    }
  }
  // Closes the enlargement opened before the neck, balancing the save in headScale.
  headScale(false);
}

void DrawCourt(QPainter& p, const TFaceStyle& s, int rank, int suit, int w, int h, double u) {
  // The panel is inset 14.2u at the sides and 6u top and bottom: at 69 by 94 it is 40.6 by 82
  // pixels.
  const QRectF panel(14.2 * u, 6.0 * u, w - 28.4 * u, h - 12.0 * u);
  p.save();
  p.setPen(Qt::NoPen);
  QColor bg = s.panel;
  p.setBrush(bg);
  p.drawRect(panel);
  // The hatch is skipped on flat and hearts-pattern styles and on dark panels, where it would not
  // show.
  if (!s.flat && !s.heartsPattern && s.panel.lightness() > 60) {
    // A fine diagonal hatch behind the figure.
    p.save();
    p.setClipRect(panel);
    p.setPen(QPen(QColor(s.trim.red(), s.trim.green(), s.trim.blue(), 45), std::max(0.5, 0.35 * u)));
    // Lines at 45 degrees every 2.6u; starting at minus the panel height makes the first lines
    // still enter the panel's left edge.
    for (double d = -panel.height(); d < panel.width(); d += 2.6 * u)
      p.drawLine(QPointF(panel.left() + d, panel.top()), QPointF(panel.left() + d + panel.height(), panel.bottom()));
    p.restore();
  }
  if (s.heartsPattern) {
    p.setClipRect(panel);
    // Eight rows of six translucent hearts; odd rows shift half a step so the hearts stagger.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x) {
        p.save();
        p.translate(panel.left() + (x + (y % 2) * 0.5) * panel.width() / 5, panel.top() + y * panel.height() / 7);
        p.scale(3.5 * u, 3.5 * u);
        p.fillPath(SuitShape(0, TPipKind::French), QColor(240, 120, 150, 70));
        p.restore();
      }
    p.setClipping(false);
  }
  // Only a Russian-hat set with a dark panel gets the gold tendrils, half-arcs on both edges in
  // six rows.
  if (s.hat == THat::Russian && s.panel.lightness() < 60) {
    // Lacquer: gold tendrils on black behind the figure.
    p.setClipRect(panel);
    p.setPen(QPen(s.trim, std::max(0.8, 0.5 * u)));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
      const double y = panel.top() + (i + 0.5) * panel.height() / 6;
      p.drawArc(QRectF(panel.left() - 4 * u, y - 4 * u, 10 * u, 8 * u), 270 * 16, 180 * 16);
      p.drawArc(QRectF(panel.right() - 6 * u, y - 4 * u, 10 * u, 8 * u), 90 * 16, 180 * 16);
    }
    p.setClipping(false);
  }
  // The figure is drawn twice: the top half as is, and the bottom half turned 180 degrees about
  // the panel's centre, giving the double-headed court card.
  const double half = panel.height() / 2;
  for (int k = 0; k < 2; ++k) {
    p.save();
    // The clip is set before the rotation, so each pass can only paint its own half of the panel.
    p.setClipRect(QRectF(panel.left(), panel.top() + k * half, panel.width(), half));
    if (k == 1) {
      p.translate(panel.center());
      p.rotate(180);
      p.translate(-panel.center());
    }
    p.translate(panel.left(), panel.top());
    // After this scale the box 0..1 wide and 0..1 high fills one half of the panel, which is the
    // coordinate space DrawHalfFigure expects.
    p.scale(panel.width(), half);
    // Pens are given in panel units; px is one pixel in those units.
    DrawHalfFigure(p, s, rank, suit, 1.0 / std::max(1.0, half));
    p.restore();
  }
  // The set's ornament along the panel.
  if (s.frieze != 0) {
    p.save();
    p.setClipRect(panel);
    // Rings, blocks or steps fill a band 2.6u deep along the panel's top edge and again along its
    // bottom edge.
    const double band = 2.6 * u;
    for (int k = 0; k < 2; ++k) {
      const double y0 = k == 0 ? panel.top() : panel.bottom() - band;
      switch (s.frieze) {
        case 1:
          p.setPen(QPen(s.trim.darker(120), std::max(0.7, 0.45 * u)));
          p.setBrush(Qt::NoBrush);
          for (double x = panel.left() + band / 2; x < panel.right(); x += band * 0.9)
            p.drawEllipse(QPointF(x, y0 + band / 2), band * 0.42, band * 0.42);
          break;
        case 2: {
          int i = 0;
          for (double x = panel.left(); x < panel.right(); x += band, ++i)
            p.fillRect(QRectF(x, y0, band, band), i % 3 == 0 ? s.trim : i % 3 == 1 ? s.robe[3] : s.robe[0]);
          break;
        }
        case 3: {
          QPainterPath steps;
          const double st = band / 2;
          for (double x = panel.left(); x < panel.right(); x += 4 * st) {
            // Each four-step unit is a low square, a full-height block and another low square; the
            // squares sit on the band's lower side at the top and its upper side at the bottom, so
            // both bands step towards the panel's edge.
            steps.addRect(QRectF(x, y0 + (k ? 0 : st), st, st));
            steps.addRect(QRectF(x + st, y0, 2 * st, band));
            steps.addRect(QRectF(x + 3 * st, y0 + (k ? 0 : st), st, st));
          }
          p.fillPath(steps, s.trim);
          break;
        }
        default: break;
      }
    }
    // Corner ornaments go in only two corners, bottom-left and top-right, diagonally opposite.
    if (s.frieze == 4 || s.frieze == 5) {
      const double r = 2.4 * u;
      for (const QPointF q : {QPointF(panel.left() + r * 1.3, panel.bottom() - r * 1.3),
                              QPointF(panel.right() - r * 1.3, panel.top() + r * 1.3)}) {
        if (s.frieze == 5) {
          p.fillPath(StarPath(q, r), s.frieze == 5 && s.hat == THat::Soviet ? QColor(210, 30, 30) : s.trim);
        } else {
          p.setPen(Qt::NoPen);
          p.setBrush(Mix(s.suitColor[0], Qt::white, 0.3));
          for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            // Five overlapping circles around the centre form a rose, finished with a darker
            // heart.
            p.drawEllipse(QPointF(q.x() + r * 0.45 * std::cos(a), q.y() + r * 0.45 * std::sin(a)), r * 0.45, r * 0.45);
          }
          p.setBrush(s.suitColor[0].darker(120));
          p.drawEllipse(q, r * 0.3, r * 0.3);
        }
      }
    }
    p.restore();
  }
  // The small suit mark in the panel's corners, and the frame.
  const double mark = 7.5 * u;
  // The jack's mark sits at the panel's left corner, clear of its halberd on the right; other
  // ranks put it at the right.
  const bool markLeft = rank == 5;
  const QPointF m1(markLeft ? panel.left() + mark * 0.75 : panel.right() - mark * 0.75, panel.top() + mark * 0.75);
  DrawPip(p, s, suit, m1, mark, false);
  // The second mark is the first reflected through the card's centre, (w - x, h - y), and drawn
  // upside down.
  DrawPip(p, s, suit, QPointF(w - m1.x(), h - m1.y()), mark, true);
  p.setBrush(Qt::NoBrush);
  // With no edge colour the panel frame falls back to dark grey.
  QColor frame = s.edge.alpha() ? s.edge : QColor(60, 60, 60);
  p.setPen(QPen(frame, std::max(1.0, 0.6 * u)));
  p.drawRect(panel);
  p.setPen(QPen(Mix(frame, Qt::white, 0.4), std::max(0.6, 0.35 * u)));
  // A paler line marks where the two half figures meet.
  p.drawLine(QPointF(panel.left(), panel.center().y()), QPointF(panel.right(), panel.center().y()));
  p.restore();
}

}  // namespace

// Renders one face at w by h: paper, then pips, ace or court figure clipped to the card shape,
// then indices, then the outer frame. Ranks 0 to 4 are numbers, 5 to 7 courts and 8 the ace.
QImage DrawFace(int set, int rank, int suit, int w, int h, bool classic) {
  const TFaceStyle s = StyleOf(set);
  QImage image = NewPicture(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // All sizes are designed at 69 by 94 and scaled by u; 138 by 188 gives u = 2, and the smaller
  // ratio wins on other shapes so everything fits.
  const double u = std::min(w / 69.0, h / 94.0);
  // rank * 4 + suit is at most 35 for valid cards, below 40, so each card within a set gets a
  // distinct texture seed.
  DrawPaper(p, s, suit, w, h, classic, set * 40 + rank * 4 + suit);
  p.save();
  // Clipping to the card shape keeps pips, panels and indices inside rounded corners.
  p.setClipPath(CardShape(w, h, classic));
  if (rank <= 4) DrawPips(p, s, rank, suit, w, h, u);
  else if (rank == 8) DrawAce(p, s, suit, w, h, u);
  else DrawCourt(p, s, rank, suit, w, h, u);
  // Indices come after the card body so nothing covers them.
  DrawIndices(p, s, rank, suit, w, h, u);
  p.restore();
  DrawFrame(p, s, w, h, classic, u);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawSuitSymbol(int set, int suit, int size) {
  const TFaceStyle s = StyleOf(set);
  QImage image = NewPicture(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (set == 26 && suit == 1 && size == SuitBmpSize) {
    // This set's small diamonds symbol stands on a grey field that the loader
    // removes.
    p.fillRect(image.rect(), QColor(195, 195, 195));
  }
  // The symbol is the card pip at 90 percent of the square, centred, leaving a small margin.
  DrawPip(p, s, suit, QPointF(size / 2.0, size / 2.0), size * 0.9, false);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Queues one job per set, each self-contained, so callers may run them in any order or in
// parallel; every job writes pictures named by FaceResourceName and SuitResourceName into its
// set's module.
void AddFaceJobs(std::vector<std::function<void()>>& jobs) {
  // Built-in set: classic bitmaps, PNG pictures and both symbol sizes.
  jobs.push_back([] {
    // Pictures are numbered 1 to 36; RankOfPicture and SuitOfPicture turn each number into the
    // rank and suit drawn.
    for (int i = 1; i <= 36; ++i) {
      SavePng(ProgramModule, FaceResourceName(0, i, false),
              DrawFace(0, RankOfPicture(i), SuitOfPicture(i), ClassicFaceWidth, ClassicFaceHeight, true));
      SavePng(ProgramModule, FaceResourceName(0, i, true),
              DrawFace(0, RankOfPicture(i), SuitOfPicture(i), LargeFaceWidth, LargeFaceHeight, false));
    }
    // Symbol files are numbered 1 to 4 while DrawSuitSymbol takes suit 0 to 3, hence s - 1.
    for (int s = 1; s <= 4; ++s) {
      SavePng(ProgramModule, SuitResourceName(0, s, false), DrawSuitSymbol(0, s - 1, SuitBmpSize));
      SavePng(ProgramModule, SuitResourceName(0, s, true), DrawSuitSymbol(0, s - 1, SuitPngSize));
    }
  });
  // Library sets: every distinct name, drawn in the style of the set whose
  // own code the name carries, stored with the restore ellipse inverted.
  for (int set = 1; set < FaceSetCount; ++set) {
    // set is captured by value so each job keeps its own set number after the loop moves on.
    jobs.push_back([set] {
      const QString module = QString::fromStdString(FaceLibraryOf(set));
      for (int i = 1; i <= 36; ++i) {
        const int rank = RankOfPicture(i);
        // Aces, courts and pips each carry their own code; a picture is drawn here only if that
        // code is this set's own, so shared pictures are produced once by the set they belong to.
        const std::string code = rank == 8 ? AceCode(set) : rank >= 5 ? FaceSetCode(set) : PipCode(set);
        if (code != FaceSetCode(set)) continue;  // another set draws it
        // From FirstNarrowFaceSet on, the PNG pictures use the narrow width; classic pictures keep
        // the classic size for every set.
        const int pngW = set >= FirstNarrowFaceSet ? NarrowFaceWidth : LargeFaceWidth;
        for (bool png : {false, true}) {
          QImage face = png ? DrawFace(set, rank, SuitOfPicture(i), pngW, LargeFaceHeight, false)
                            : DrawFace(set, rank, SuitOfPicture(i), ClassicFaceWidth, ClassicFaceHeight, true);
          // Pictures numbered 5 and up get the ellipse from FaceRestoreRect inverted; its second
          // argument is true for the classic picture.
          if (i >= 5) InvertEllipse(face, FaceRestoreRect(set, !png));
          SavePng(module, FaceResourceName(set, i, png), face);
        }
      }
      // Suit symbols are written only when the set's symbol code is its own.
      if (SuitSymbolCode(set) == FaceSetCode(set)) {
        for (int s = 1; s <= 4; ++s) {
          SavePng(module, SuitResourceName(set, s, false), DrawSuitSymbol(set, s - 1, SuitBmpSize));
          SavePng(module, SuitResourceName(set, s, true), DrawSuitSymbol(set, s - 1, SuitPngSize));
        }
      }
    });
  }
}
