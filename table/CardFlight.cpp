#include "table/CardFlight.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/Rounding.h"
#include "base/State.h"
#include "table/MainForm.h"
#include "ui/CardDeck.h"
#include "ui/CardDraw.h"
#include "ui/Pictures.h"

namespace {

bool IsBack(TStr2 code) { return IsCode(code, '0', '0'); }

int BackIndex() { return CardBackIndex >= 1 && CardBackIndex <= 10 ? CardBackIndex : 1; }

// Copies the rectangle r of `from` to the same place of `to`, as a painter
// in source mode would: the flight copies rectangles between its window-sized
// pictures at every frame, and a painter on a large picture costs more to set
// up than the copy of a card's rectangle.
void CopySameRect(QImage& to, const QImage& from, const QRect& rect) {
  const QRect r = rect.intersected(to.rect()).intersected(from.rect());
  if (r.isEmpty()) return;
  if (to.format() != QImage::Format_RGB32 || from.format() != QImage::Format_RGB32) {
    QPainter p(&to);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), from, r);
    return;
  }
  const size_t bytes = static_cast<size_t>(r.width()) * sizeof(QRgb);
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + r.left(),
                reinterpret_cast<const QRgb*>(from.constScanLine(y)) + r.left(), bytes);
}

// Shows a rectangle of FlyWork on the window's flight layer, at once.
void ShowFlyRect(const QRect& rect) {
  if (!Form1 || FlyWork.isNull()) return;
  TImageControl& layer = *Form1->FlyLayer;
  const QRect r = rect.intersected(FlyWork.rect()).intersected(layer.Picture.rect());
  if (r.isEmpty()) return;
  CopySameRect(layer.Picture, FlyWork, r);
  layer.repaint(r);
}

// dst = (dst AND mask) OR picture over the sprite's rectangle at (x, y).
void AndOr(QImage& dst, const QImage& andImage, const QImage& orImage, int x, int y) {
  const QRect target = QRect(x, y, andImage.width(), andImage.height()).intersected(dst.rect());
  for (int py = target.top(); py <= target.bottom(); ++py) {
    QRgb* line = reinterpret_cast<QRgb*>(dst.scanLine(py));
    const QRgb* a = reinterpret_cast<const QRgb*>(andImage.constScanLine(py - y));
    const QRgb* o = reinterpret_cast<const QRgb*>(orImage.constScanLine(py - y));
    for (int px = target.left(); px <= target.right(); ++px)
      line[px] = 0xFF000000u | (((line[px] & a[px - x]) | o[px - x]) & 0x00FFFFFFu);
  }
}

void DefaultSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The memory of the last flight's two pictures, kept for the next flight at
// the same window size: a flight lasts a fraction of a second, and taking
// two window-sized pictures fresh from the system at each one costs more
// than the frames the card flies.
QImage KeptBackground, KeptWork;

// A picture of w by h pixels: the kept one (with whatever it showed) when
// it has that size, else a fresh one.
QImage TakeKept(QImage& kept, int w, int h) {
  QImage taken;
  if (kept.size() == QSize(w, h) && kept.format() == QImage::Format_RGB32) taken.swap(kept);
  kept = QImage();
  return taken.isNull() ? QImage(w, h, QImage::Format_RGB32) : taken;
}

// Makes `to` a copy of `from`, in the memory `to` has when it has the size.
void CopyPixelsInto(const QImage& from, QImage& to) {
  if (to.size() != from.size() || to.format() != from.format() || to.bytesPerLine() != from.bytesPerLine()) {
    to = from.copy();
    return;
  }
  std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
}

}  // namespace

TSprite::TSprite(int x_, int y_, int z_, int t_, TStr2 CW) {
  FLeft = x_;
  FTop = y_;
  FWidth = z_ - x_;
  FHeight = t_ - y_;
  const int W = std::max(FWidth, 1), H = std::max(FHeight, 1);
  if (ClassicCards == 1) {
    // The twelve corner pixels outside a card rounded by a 3 by 3 ellipse:
    // the open corners of a drawn card.
    const std::pair<int, int> corners[] = {{0, 0},     {1, 0},     {0, 1},     {W - 2, 0},     {W - 1, 0},     {W - 1, 1},
                                           {0, H - 1}, {1, H - 1}, {0, H - 2}, {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
    // The mask: black over the card, white (the table shows) in its corners.
    FAndImage = QImage(W, H, QImage::Format_RGB32);
    FAndImage.fill(Qt::black);
    for (const auto& [px, py] : corners)
      if (FAndImage.valid(px, py)) FAndImage.setPixel(px, py, qRgb(255, 255, 255));
    // The card on black: a one-pixel black frame and black corners, which
    // the OR leaves to the table.
    FOrImage = QImage(W, H, QImage::Format_RGB32);
    FOrImage.fill(Qt::black);
    QImage card;
    if (IsBack(CW))
      card = CardBackBmp[BackIndex()];
    else if (!NoFace(CW))
      card = CardBitmap(CW);
    if (!card.isNull()) {
      QPainter p(&FOrImage);
      p.drawImage(1, 1, card);
    }
    for (const auto& [px, py] : corners)
      if (FOrImage.valid(px, py)) FOrImage.setPixel(px, py, qRgb(0, 0, 0));
    return;
  }
  const QImage& source = IsBack(CW) ? CardBackPng[BackIndex()] : NoFace(CW) ? QImage() : CardPng(CW);
  // Resampled once: every frame draws the same picture.
  ImPNG = ScaledPicture(source, CardWidth, CardHeight, true);
  ImBMP = QImage(CardWidth, CardHeight, QImage::Format_RGB32);
}

void MoveSprite(int X, int Y) {
  if (!FlySprite) return;
  TSprite& s = *FlySprite;
  const QRect old(s.FLeft, s.FTop, s.FWidth, s.FHeight);
  s.FLeft = X;
  s.FTop = Y;
  CopySameRect(FlyWork, FlyBackground, old);
  if (ClassicCards == 1) {
    AndOr(FlyWork, s.FAndImage, s.FOrImage, X, Y);
  } else if (!s.ImPNG.isNull()) {
    s.ImBMP.fill(Qt::black);
    {
      QPainter p(&s.ImBMP);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, FlyWork, X, Y, CardWidth, CardHeight);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawImage(0, 0, s.ImPNG);
    }
    QPainter p(&FlyWork);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the part of the work picture that lies inside the window.
    const QRect target = QRect(X, Y, CardWidth, CardHeight).intersected(FlyWork.rect());
    p.drawImage(target.topLeft(), s.ImBMP, target.translated(-X, -Y));
  }
  ShowFlyRect(old.adjusted(-2, -2, 2, 2));
}

void FlushSpriteRect() {
  if (!FlySprite) return;
  const TSprite& s = *FlySprite;
  CopySameRect(FlyWork, FlyBackground, QRect(s.FLeft, s.FTop, s.FWidth, s.FHeight));
  ShowFlyRect(QRect(s.FLeft - 2, s.FTop - 2, s.FWidth + 2, s.FHeight + 2));
}

std::vector<QPoint> FlightPath(int X1, int Y1, int X2, int Y2) {
  std::vector<QPoint> path;
  const int dx = X2 - X1, dy = Y2 - Y1;
  // A flight that goes nowhere has no direction to step in: it lands at once.
  if (dx == 0 && dy == 0) return {QPoint(X2, Y2)};
  int x = X1, y = Y1;
  path.reserve(static_cast<size_t>(std::max(std::abs(dx), std::abs(dy))));
  while (x != X2 || y != Y2) {
    if (std::abs(dx) >= std::abs(dy)) {
      x += X2 >= X1 ? 1 : -1;
      y = RoundToInt(static_cast<long double>(dy) * (x - X1) / dx + Y1);
    } else {
      y += Y2 >= Y1 ? 1 : -1;
      x = RoundToInt(static_cast<long double>(dx) * (y - Y1) / dy + X1);
    }
    path.emplace_back(x, y);
  }
  return path;
}

int FlightPause(int speed, uint8_t& phase) {
  switch (speed) {
    case 1: return 2;
    case 2: return 1;
    case 3:
      if (phase == 0) {
        phase = 1;
        return 0;
      }
      phase = 0;
      return 1;
    case 4:
      if (phase < 2) {
        phase = static_cast<uint8_t>(phase + 1);
        return 0;
      }
      phase = 0;
      return 1;
    default: return 0;
  }
}

std::vector<TFlightFrame> FlightSchedule(int X1, int Y1, int X2, int Y2, int speed, uint8_t& phase) {
  const std::vector<QPoint> path = FlightPath(X1, Y1, X2, Y2);
  std::vector<TFlightFrame> frames;
  frames.reserve(path.size());
  for (size_t k = 1; k <= path.size(); ++k) {
    const bool end = path[k - 1] == QPoint(X2, Y2);
    if (speed == 6 && k == 1 && !end) continue;
    frames.push_back({path[k - 1], FlightPause(speed, phase)});
  }
  return frames;
}

void AnimateCardMove(int X1, int Y1, int X2, int Y2, TStr2 Card, bool Flush) {
  const int speed = CardSpeed;
  const int w = std::max(TableWidth, 1), h = std::max(TableHeight, 1);
  FlyBackground = TakeKept(KeptBackground, w, h);
  FlyBackground.fill(Form1 ? Form1->Color : QColor(0, 128, 0));
  if (Form1) {
    // The window as it stands, children included, drawn now.
    Form1->FlyLayer->hide();
    Form1->render(&FlyBackground, QPoint(), QRegion(0, 0, w, h));
  }
  FlyWork = TakeKept(KeptWork, w, h);
  CopyPixelsInto(FlyBackground, FlyWork);
  if (Form1) {
    TImageControl& layer = *Form1->FlyLayer;
    layer.SetBounds(0, 0, w, h);
    CopyPixelsInto(FlyBackground, layer.Picture);
    layer.raise();
    layer.show();
  }
  FlySprite = std::make_unique<TSprite>(X1, Y1, X1 + CardWidth, Y1 + CardHeight, Card);
  MoveSprite(X1, Y1);
  FlyBufferOn = 1;

  for (const TFlightFrame& frame : FlightSchedule(X1, Y1, X2, Y2, speed, FlySleepPhase)) {
    MoveSprite(frame.At.x(), frame.At.y());
    // The sockets are read while the card flies (a client's move goes on to
    // the other client at once); the player's input waits, and the deal
    // flow takes nothing until the card has landed (FlyBufferOn).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (frame.PauseMs > 0) (FlySleep ? FlySleep : DefaultSleep)(frame.PauseMs);
  }
  if (Flush) FlushSpriteRect();
  KeptBackground.swap(FlyBackground);
  KeptWork.swap(FlyWork);
  FlyBackground = QImage();
  FlyWork = QImage();
  FlySprite.reset();
  FlyBufferOn = 0;
  // The layer goes; what it showed stays on the window until the controls
  // below repaint.
  if (Form1) Form1->FlyLayer->hide();
}
