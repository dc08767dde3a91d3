/*
 * Loads the face pictures, suit symbols, backs and table background into the global picture
 * arrays. Each comes either from the program's resources or from a Qt resource library that is
 * registered only while TLibraryLoad lives. LoadCardDeck reads the 36 faces and 4 pairs of suit
 * symbols, undoes the inverted ellipse on library faces, sets CardWidth and then calls
 * LoadCardBacks. LoadCardBacks may itself call LoadCardDeck again when the backs library is
 * missing. A missing picture becomes a blank card or a transparent symbol.
 * PrepareCardDeckAndBackground queues the same built-in names ahead of time, using the same
 * conditions as the loaders.
 */
#include "ui/CardDeck.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QResource>
#include <vector>

#include "base/Random.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "platform/PreparedPictures.h"
#include "platform/Resources.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardNames.h"
#include "ui/LinkMessage.h"
#include "ui/Pictures.h"

namespace {

// ClassicCards equal to 1 selects the bitmap pictures; anything else selects the PNG pictures.
bool ClassicMode() { return ClassicCards == 1; }

QImage ReadPicture(const QString& module, const std::string& name) {
  return DecodedPicture({module, TResourceKind::Png, QString::fromStdString(name), QImage::Format_ARGB32});
}

// The picture a missing one is replaced by: a plain white card of the size
// wanted, with rounded corners in the PNG modes.
QImage BlankCard(int w, int h, bool classic) {
  QImage image(w, h, QImage::Format_ARGB32);
  if (classic) {
    image.fill(Qt::white);
    return image;
  }
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  // The half-pixel offset puts the one-pixel antialiased outline on pixel centres; the corner
  // radius is 7% of the width, about 5 pixels for a width of 71.
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), w * 0.07, w * 0.07);
  return image;
}

// A picture copied onto a bitmap of the classic size.
QImage ClassicCopy(const QImage& picture) {
  QImage bmp(ClassicFaceWidth, ClassicFaceHeight, QImage::Format_ARGB32);
  bmp.fill(Qt::white);
  QPainter p(&bmp);
  // Drawn at the top left: a larger picture is clipped and a smaller one leaves white margins.
  p.drawImage(0, 0, picture);
  return bmp;
}

QImage SmallSymbol(const QImage& picture) {
  QImage bmp(SuitBmpSize, SuitBmpSize, QImage::Format_ARGB32);
  bmp.fill(Qt::transparent);
  // A null picture gives a fully transparent symbol of the standard size.
  if (!picture.isNull()) {
    QPainter p(&bmp);
    p.drawImage(0, 0, picture);
  }
  return bmp;
}

void ShowMissing(const std::string& library) {
  ShowLinkMessage(QString::fromStdString(LangText(TxtCannotFindFile)) + QStringLiteral(" ") +
                      QString::fromStdString(library) + QStringLiteral(".rcc"),
                  QString(), QString());
}

int FaceWidthFor(int set) { return set >= FirstNarrowFaceSet ? NarrowFaceWidth : LargeFaceWidth; }

const QImage& NoPicture() {
  // A function-local static, so the returned reference stays valid for callers.
  static const QImage none;
  return none;
}

}  // namespace

// ---- Libraries --------------------------------------------------------------------

QString FindLibraryFile(const std::string& name) {
  const QString dir = QString::fromStdString(ExeDir);
  // Only the program's folder, by absolute path: never the working folder.
  if (dir.isEmpty() || !QFileInfo(dir).isAbsolute()) return QString();
  const QString file = QString::fromStdString(name) + QStringLiteral(".rcc");
  const QString here = QDir(dir).absoluteFilePath(file);
  if (QFileInfo(here).isFile()) return here;
  QDir above(dir);
  // cdUp fails at the filesystem root, and then only the program's own folder is searched.
  if (above.cdUp()) {
    const QString there = above.absoluteFilePath(file);
    if (QFileInfo(there).isFile()) return there;
  }
  return QString();
}

TLibraryLoad::TLibraryLoad(const std::string& name)
    : file_(FindLibraryFile(name)), module_(QStringLiteral(":/") + QString::fromStdString(name)) {
  // Registered under the root "/<name>" so that it can be read as ":/<name>".
  if (!file_.isEmpty()) open_ = QResource::registerResource(file_, QStringLiteral("/") + QString::fromStdString(name));
}

TLibraryLoad::~TLibraryLoad() {
  // module_ without its leading ':' is the same "/<name>" root that was registered.
  if (open_) QResource::unregisterResource(file_, module_.mid(1));
}

// ---- Preparation rules --------------------------------------------------------------

QRect FaceRestoreRect(int faceSet, bool classic) {
  if (classic) return QRect(1, 1, 16, 26);
  return faceSet >= FirstNarrowFaceSet ? QRect(3, 3, 28, 54) : QRect(3, 3, 32, 54);
}

void InvertEllipse(QImage& image, const QRect& rect) {
  // scanLine is read as QRgb below, which needs one of the two 32-bit formats; other formats are
  // converted first.
  if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  const double cx = rect.x() + rect.width() / 2.0, cy = rect.y() + rect.height() / 2.0;
  const double rx = rect.width() / 2.0, ry = rect.height() / 2.0;
  for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
      // A pixel's centre is tested against the ellipse. For QRect(3, 3, 28, 54), cx = 17 and rx =
      // 14, so at x = 3, dx = (3.5 - 17) / 14 ≈ -0.96.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // Alpha is kept and RGB is inverted, so applying this twice restores the original.
      if (dx * dx + dy * dy <= 1.0) line[x] = (line[x] & 0xFF000000u) | (~line[x] & 0x00FFFFFFu);
    }
  }
}

void FillTransparent(QImage& image, QPoint start, QRgb rgb) {
  if (!image.valid(start)) return;
  // Converted so that setPixel can write alpha 0.
  image = image.convertToFormat(QImage::Format_ARGB32);
  const auto matches = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    // Cleared pixels have alpha 0 and never match again, which ends the fill.
    return qAlpha(p) != 0 && (p & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu);
  };
  if (!matches(start.x(), start.y())) return;
  // An explicit stack avoids deep recursion; a pixel may be pushed more than once, so each is
  // checked again when popped.
  std::vector<QPoint> stack{start};
  while (!stack.empty()) {
    const QPoint q = stack.back();
    stack.pop_back();
    if (!image.valid(q) || !matches(q.x(), q.y())) continue;
    image.setPixel(q, qRgba(0, 0, 0, 0));
    stack.push_back({q.x() + 1, q.y()});
    stack.push_back({q.x() - 1, q.y()});
    stack.push_back({q.x(), q.y() + 1});
    stack.push_back({q.x(), q.y() - 1});
  }
}

// ---- Loaders -------------------------------------------------------------------------

bool LoadCardDeck() {
  bool result = true;
  const bool classic = ClassicMode();
  std::unique_ptr<TLibraryLoad> library;
  if (FaceSet != 0) {
    const std::string name = FaceLibraryOf(FaceSet);
    library = std::make_unique<TLibraryLoad>(name);
    if (!library->IsOpen()) {
      ShowMissing(name);
      result = false;
      // FaceSet is reset so that everything below, including the later back loading, uses the
      // built-in set.
      FaceSet = 0;
      library.reset();
    }
  }
  const int set = FaceSet;
  const QString module = library ? library->Module() : ProgramResources;
  const int pngWidth = FaceWidthFor(set);

  for (int i = 1; i <= 36; ++i) {
    QImage picture = ReadPicture(module, FaceResourceName(set, i, !classic));
    if (classic) {
      if (picture.isNull()) picture = BlankCard(ClassicFaceWidth, ClassicFaceHeight, true);
      // Built-in classic pictures are used as they are; library pictures are copied onto a white
      // bitmap of the classic size.
      CardFaceBmp[i] = set == 0 ? picture : ClassicCopy(picture);
    } else {
      if (picture.isNull()) picture = BlankCard(pngWidth, LargeFaceHeight, false);
      CardFacePng[i] = picture;
    }
  }

  for (int s = 1; s <= 4; ++s) {
    SuitBmp[s] = SmallSymbol(ReadPicture(module, SuitResourceName(set, s, false)));
    QImage big = ReadPicture(module, SuitResourceName(set, s, true));
    if (big.isNull()) {
      big = QImage(SuitPngSize, SuitPngSize, QImage::Format_ARGB32);
      big.fill(Qt::transparent);
    }
    SuitPng[s] = big;
  }
  // This set's diamonds symbol stands on a light grey field that is not part
  // of the symbol.
  if (set == 26) FillTransparent(SuitBmp[2], QPoint(0, 0), qRgb(195, 195, 195));

  // The library is unregistered once every picture has been read; the steps below work only on
  // images already loaded.
  library.reset();

  if (set != 0) {
    const QRect rect = FaceRestoreRect(set, classic);
    // Only library faces 5 to 36 are stored with the inverted ellipse; the built-in set is stored
    // plain.
    for (int i = 5; i <= 36; ++i) InvertEllipse(classic ? CardFaceBmp[i] : CardFacePng[i], rect);
  }

  ApplyCardGap();
  CardWidth = 71;
  // CardWidth defaults to 71; scale 2 and above fixes it at 126 (narrow faces) or 146; from 1.3 it
  // is the scaled 61 or 71.
  if (ScaleFactor >= 2.0) {
    CardWidth = set >= FirstNarrowFaceSet ? 126 : 146;
  } else if (static_cast<long double>(ScaleFactor) >= 1.3L) {
    CardWidth = Scale(set >= FirstNarrowFaceSet ? 61 : 71);
  }

  // The backs come after the faces because their library, suffix and width depend on FaceSet.
  LoadCardBacks();
  return result;
}

bool LoadCardBacks() {
  bool result = true;
  const bool classic = ClassicMode();
  std::unique_ptr<TLibraryLoad> library;
  // The built-in backs serve only BackSet 0 with wide faces or in classic mode; narrow PNG faces
  // take their backs from FaceLibraryB even with BackSet 0.
  const bool own = BackSet == 0 && (FaceSet < FirstNarrowFaceSet || classic);
  if (!own) {
    library = std::make_unique<TLibraryLoad>(FaceLibraryB);
    if (!library->IsOpen()) {
      ShowMissing(FaceLibraryB);
      result = false;
      library.reset();
      if (BackSet == 0) {
        // The narrow backs of the narrow faces were wanted: both go back to
        // the built-in set.
        FaceSet = 0;
        // The nested LoadCardDeck ends by loading backs itself; this call then continues with
        // BackSet 0 and reads the backs again.
        LoadCardDeck();
      }
      BackSet = 0;
    }
  }
  const QString module = library ? library->Module() : ProgramResources;
  const int set = BackSet;
  // Classic mode uses no suffix; PNG backs use 'B' for wide faces and 'U' for narrow ones.
  const char suffix = classic ? '\0' : (FaceSet < FirstNarrowFaceSet ? 'B' : 'U');
  const int count = BackCount(set);
  const int pngWidth = FaceSet < FirstNarrowFaceSet ? LargeFaceWidth : NarrowFaceWidth;
  for (int i = 1; i <= count; ++i) {
    QImage picture = ReadPicture(module, BackResourceName(set, i, suffix));
    if (classic) {
      if (picture.isNull()) picture = BlankCard(ClassicFaceWidth, ClassicFaceHeight, true);
      CardBackBmp[i] = set == 0 ? picture : ClassicCopy(picture);
    } else {
      if (picture.isNull()) picture = BlankCard(pngWidth, LargeFaceHeight, false);
      CardBackPng[i] = picture;
    }
  }
  return result;
}

bool LoadBackground() {
  // Background1 of 0 leaves BackgroundJpeg as it is and counts as success.
  if (Background1 == 0) return true;
  bool result = true;
  std::unique_ptr<TLibraryLoad> library;
  if (!BackgroundBuiltIn(Background1, Background2)) {
    library = std::make_unique<TLibraryLoad>(BackgroundLibrary);
    if (!library->IsOpen()) {
      ShowMissing(BackgroundLibrary);
      library.reset();
      // Background 2 in colour 0 is the built-in one that is loaded instead.
      Background1 = 2;
      Background2 = 0;
      result = false;
    }
  }
  const bool large = WindowSize != 1;
  const QString module = library ? library->Module() : ProgramResources;
  if (!LoadJpegResource(module, QString::fromStdString(BackgroundResourceName(Background1, Background2, large)),
                        BackgroundJpeg)) {
    // A library without the picture: a plain table in the window's colour.
    BackgroundJpeg = QImage(large ? LargeBackgroundWidth : SmallBackgroundWidth,
                            large ? LargeBackgroundHeight : SmallBackgroundHeight, QImage::Format_RGB32);
    BackgroundJpeg.fill(QColor(0, 128, 0));
  }
  library.reset();
  // WindowSize 1 keeps the picture's own size; every other size stretches it to the table, once
  // the table has a size.
  if (large && TableWidth > 0 && TableHeight > 0)
    BackgroundJpeg = BackgroundJpeg.scaled(TableWidth, TableHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return result;
}

void PrepareCardDeckAndBackground() {
  std::vector<TPictureRequest> wanted;
  const auto png = [&wanted](const std::string& name) {
    wanted.push_back({ProgramResources, TResourceKind::Png, QString::fromStdString(name), QImage::Format_ARGB32});
  };
  // The built-in faces and backs, as LoadCardDeck and LoadCardBacks read
  // them in the window size of the settings (size 2, whose scale the
  // screen gives, is not foreseen); a library's are read from it when it
  // is loaded.
  const double factor = WindowSizeFactor(WindowSize);
  const bool classic = ClassicCardsAt(factor);
  // These conditions and names are the same ones LoadCardDeck and LoadCardBacks use, so the
  // prepared pictures are the ones they will ask for.
  if (factor > 0 && FaceSet == 0) {
    for (int i = 1; i <= 36; ++i) png(FaceResourceName(0, i, !classic));
    for (int s = 1; s <= 4; ++s) {
      png(SuitResourceName(0, s, false));
      png(SuitResourceName(0, s, true));
    }
  }
  if (factor > 0 && BackSet == 0 && (FaceSet < FirstNarrowFaceSet || classic)) {
    const char suffix = classic ? '\0' : (FaceSet < FirstNarrowFaceSet ? 'B' : 'U');
    for (int i = 1; i <= BackCount(0); ++i) png(BackResourceName(0, i, suffix));
  }
  if (Background1 != 0 && BackgroundBuiltIn(Background1, Background2))
    wanted.push_back({ProgramResources, TResourceKind::Jpeg,
                      QString::fromStdString(BackgroundResourceName(Background1, Background2, WindowSize != 1)),
                      QImage::Format_RGB32});
  PreparePictures(wanted);
}

void PickCardBackForWeekday(int dayOfWeek) {
  // A day outside 1..7 counts as 1; FixedBack then overrides the weekday, and back sets 8 to 11
  // override both with a random back from 1 to 10.
  CardBackIndex = static_cast<Byte>(dayOfWeek >= 1 && dayOfWeek <= 7 ? dayOfWeek : 1);
  if (FixedBack) CardBackIndex = 7;
  if (BackSet >= 8 && BackSet <= 11) {
    SeedRandomFromClock();
    CardBackIndex = static_cast<Byte>(RandomInt(10) + 1);
  }
}

void PickCardBack() { PickCardBackForWeekday(QDate::currentDate().dayOfWeek()); }

const QImage& CardBitmap(TStr2 code) {
  const int i = CardPictureIndex(code);
  // CardPictureIndex returns 0 for a code with no picture, and that code gets the shared null
  // image.
  return i == 0 ? NoPicture() : CardFaceBmp[i];
}

const QImage& CardPng(TStr2 code) {
  const int i = CardPictureIndex(code);
  return i == 0 ? NoPicture() : CardFacePng[i];
}
