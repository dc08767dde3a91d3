/*
 * Drawing, resource and folder helpers on top of TCanvas and the platform's picture, resource and
 * sound layers. The line and frame routines add the end pixels that LineTo leaves out; DrawPanel3D
 * sets the brush and pen itself and builds a bevel from these frames and lines. DrawTextShadow
 * draws a halved-colour copy one pixel down-right before the text. The loaders turn a missing
 * resource into false or into doing nothing, and GetExeDir also writes the folder into the global
 * ExeDir.
 */
#include "ui/CanvasRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>

#include "base/Rounding.h"
#include "base/State.h"
#include "platform/PreparedPictures.h"
#include "platform/Resources.h"
#include "platform/Sound.h"

void DrawFrame(int x1, int y1, int x2, int y2, TCanvas& canvas) {
  // Each LineTo stops before its end; the next edge starts there, and the
  // last one ends where the first began.
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y1);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x1, y2);
  canvas.LineTo(x1, y1);
  // A frame of a single point draws nothing through the zero-length LineTo calls, so the point is
  // set directly.
  if (x1 == x2 && y1 == y2) canvas.SetPixel(x1, y1, canvas.Pen.Color);
}

void DrawLine(int x1, int y1, int x2, int y2, TCanvas& canvas) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  // The end pixel is added only for a solid pen.
  if (canvas.Pen.Style == TPenStyle::Solid) canvas.SetPixel(x2, y2, canvas.Pen.Color);
}

void DrawPanel3D(int x1, int y1, int x2, int y2, TCanvas& canvas) {
  canvas.Brush.Color = QColor(192, 192, 192);
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Rectangle(x1, y1, x2, y2);
  canvas.Pen.Color = Qt::white;
  DrawFrame(x1, y1, x2, y2, canvas);
  // Two white frames make the two-pixel border; the black lines below then overwrite its bottom
  // and right sides.
  DrawFrame(x1 + 1, y1 + 1, x2 - 1, y2 - 1, canvas);
  canvas.Pen.Color = Qt::black;
  // Each black line starts one pixel further right than the one before, so the bottom-left corner
  // keeps a white diagonal step.
  DrawLine(x1 + 1, y2, x2, y2, canvas);
  DrawLine(x1 + 2, y2 - 1, x2, y2 - 1, canvas);
  DrawLine(x2, y1, x2, y2, canvas);
  DrawLine(x2 - 1, y1 + 1, x2 - 1, y2, canvas);
  // The groove reverses the outer bevel: black frames, then white bottom and right lines, so it
  // looks sunken.
  DrawFrame(x1 + 5, y1 + 5, x2 - 5, y2 - 5, canvas);
  DrawFrame(x1 + 6, y1 + 6, x2 - 6, y2 - 6, canvas);
  canvas.Pen.Color = Qt::white;
  DrawLine(x1 + 6, y2 - 5, x2 - 5, y2 - 5, canvas);
  DrawLine(x1 + 7, y2 - 6, x2 - 5, y2 - 6, canvas);
  DrawLine(x2 - 5, y1 + 6, x2 - 5, y2 - 6, canvas);
  DrawLine(x2 - 6, y1 + 7, x2 - 6, y2 - 6, canvas);
}

void DrawTextCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas) {
  // Integer division cuts toward zero, as the placement wants.
  canvas.TextOut(x1 + (x2 - x1 - canvas.TextWidth(text)) / 2, y, text);
}

void DrawTextRight(const QString& text, int x, int y, TCanvas& canvas) {
  canvas.TextOut(x - canvas.TextWidth(text), y, text);
}

void DrawTextShadow(const QString& text, int x1, int x2, int y, TCanvas& canvas, const QColor& color,
                    char alignment) {
  if (alignment != 'l' && alignment != 'c' && alignment != 'r') return;
  // Halving rounds through long double: 255 gives 127.5, which becomes 128, and 1 gives 0.5, which
  // becomes 0.
  const auto half = [](int channel) { return RoundToInt(channel / 2.0L); };
  const QColor shadow(half(color.red()), half(color.green()), half(color.blue()));
  // The shadow is drawn first so the text covers where the two overlap; the font is left in the
  // text colour.
  canvas.Font.Color = shadow;
  switch (alignment) {
    case 'l': canvas.TextOut(x1 + 1, y + 1, text); break;
    case 'c': DrawTextCentered(text, x1 + 1, x2 + 1, y + 1, canvas); break;
    case 'r': DrawTextRight(text, x2 + 1, y + 1, canvas); break;
  }
  canvas.Font.Color = color;
  switch (alignment) {
    case 'l': canvas.TextOut(x1, y, text); break;
    case 'c': DrawTextCentered(text, x1, x2, y, canvas); break;
    case 'r': DrawTextRight(text, x2, y, canvas); break;
  }
}

QColor ToQColor(const TRgb& c) { return QColor(c.R, c.G, c.B); }

bool LoadJpegResource(const QString& module, const QString& name, QImage& picture) {
  QImage loaded = DecodedPicture({module, TResourceKind::Jpeg, name, QImage::Format_RGB32});
  if (loaded.isNull()) return false;
  // The caller's picture is replaced only after a successful decode.
  picture = std::move(loaded);
  return true;
}

void PlaySoundResource(const QString& name, bool synchronous, bool soundOn) {
  if (!soundOn) return;
  const std::optional<QByteArray> wav = ReadResource(ProgramResources, TResourceKind::Sound, name);
  // A sound resource that cannot be read plays nothing.
  if (wav) PlayWav(*wav, synchronous);
}

void PlayOpenSound() { PlaySoundResource(QStringLiteral("WOpenFo"), false, SoundOn != 0); }

UText GetExeDir() {
  std::string dir;
  // Qt gives the folder when an application object exists. Otherwise the /proc/self/exe link is
  // read, and a failed read gives an empty path that ends up as "/".
  if (QCoreApplication::instance()) {
    dir = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
  } else {
    std::error_code ec;
    dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
  }
  if (dir.empty() || dir.back() != '/') dir += '/';
  // Also stored in the global ExeDir.
  ExeDir = dir;
  return dir;
}
