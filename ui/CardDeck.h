// Loading the chosen face set, back set and table background into the
// picture objects (ui/Pictures.h), in the picture mode of the window size;
// the back of the day; the face picture of a card code.
//
// Set 0 of faces and backs and background 2 in colour 0 are the program's
// own resources; the rest comes from the picture libraries, Qt resource
// files beside the program (ExeDir, then the folder above it, by absolute
// path only). A library is registered for one load and unregistered right
// after. A missing library shows the "Attention" box naming its file and
// falls back to the program's own pictures; a library that lacks a named
// picture gives a blank card of the right size.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>

#include "rules/Cards.h"

// Faces and suit symbols of FaceSet; sets CardWidth and CardGapExtra, then
// loads the backs. False when the set's library was missing (FaceSet is
// then 0 and the built-in set is loaded).
bool LoadCardDeck();

// Backs of BackSet. False when the library was missing (BackSet is then 0).
bool LoadCardBacks();

// The table background of Background1 and Background2, stretched to the
// table in every window size but the smallest. False when the library was
// missing (background 2 in colour 0 is then loaded).
bool LoadBackground();

// Starts decoding, beside the window, the built-in pictures LoadCardDeck and
// LoadBackground will read for the settings as they stand (a library's are
// read when it is loaded): the window's thread then takes them decoded.
void PrepareCardDeckAndBackground();

// CardBackIndex for the coming deal: the weekday (Monday 1 .. Sunday 7),
// 7 with FixedBack, a random back 1..10 for back sets 8 to 11.
void PickCardBack();
// The same for a given ISO weekday; tests fix the day with it.
void PickCardBackForWeekday(int dayOfWeek);

// Face picture of a card code of ranks seven to ace in the classic and the
// PNG mode; a null picture for any other code.
const QImage& CardBitmap(TStr2 code);
const QImage& CardPng(TStr2 code);

// ---- Libraries ------------------------------------------------------------------

// Absolute path of a library file "<name>.rcc": in ExeDir, else in the folder
// above it; empty when neither holds it.
QString FindLibraryFile(const std::string& name);

// A library registered under ":/<name>" for the lifetime of the object.
class TLibraryLoad {
 public:
  explicit TLibraryLoad(const std::string& name);
  ~TLibraryLoad();
  TLibraryLoad(const TLibraryLoad&) = delete;
  TLibraryLoad& operator=(const TLibraryLoad&) = delete;

  bool IsOpen() const { return open_; }
  // The module to read from (ReadResource): ":/<name>".
  QString Module() const { return module_; }

 private:
  QString file_, module_;
  bool open_ = false;
};

// ---- Preparation rules shared with the asset generator -------------------------

// Library faces of seven to ace are stored with the ellipse inscribed in this
// rectangle inverted; the loader inverts it again.
QRect FaceRestoreRect(int faceSet, bool classic);

// Inverts the colour (not the alpha) of every pixel whose centre lies inside
// the ellipse inscribed in rect.
void InvertEllipse(QImage& image, const QRect& rect);

// Makes transparent the area of colour rgb connected to start.
void FillTransparent(QImage& image, QPoint start, QRgb rgb);
