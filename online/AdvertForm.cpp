/*
 * Shows the advert dialog: four banners, each with a picture, a name and a link taken from an
 * advert list fetched over HTTP, whose address is descrambled from AdvertListCode. Every showing
 * centres the form and runs FormShow, which sets texts, fonts and cursors, clears the pictures and
 * calls LoadAdverts; the reload image calls LoadAdverts again. LoadAdverts fills the shared
 * AdvNames, AdvLinks and AdvertsLoaded and the form's AdvPictures, and DrawBanner paints each
 * banner from them. Hovering or pressing redraws a banner on the second bar, and a move over the
 * form itself restores the plain bars. Every per-banner array is indexed 1..4, with place 0
 * unused.
 */
#include "online/AdvertForm.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <memory>

#include "base/Descramble.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/AdvertList.h"
#include "online/RecordPageDraw.h"
#include "platform/ExternalLink.h"
#include "platform/Fonts.h"
#include "platform/Http.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TableLayout.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

// Top y of banner n, with index 0 unused. Each banner starts 85 pixels below the last and is 81
// high, leaving 4-pixel gaps. Banner 1 starts at 65, just under the rule at 55..60, and banner 4
// ends at 401, above the OK button at 408.
constexpr int kBannerTop[5] = {0, 65, 150, 235, 320};

}  // namespace

// Every failed check returns a null image: an address that is not a web address, a failed or empty
// reply, a body over AdvertPictureMaxBytes, or a header size that is invalid or larger than
// AdvertPictureMaxSide on either side. The size comes from the header before read() decodes, so an
// oversized picture is refused without decoding its pixels.
QImage FetchAdvertPicture(const std::string& url) {
  if (!IsWebAddress(url)) return QImage();
  const THttpResult reply = HttpGet(url, HttpDefaultTimeoutMs, THttpAgent::Plain);
  if (!reply.Ok || reply.Body.empty() || reply.Body.size() > AdvertPictureMaxBytes) return QImage();
  QByteArray bytes(reply.Body.data(), static_cast<qsizetype>(reply.Body.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "PNG");
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > AdvertPictureMaxSide || size.height() > AdvertPictureMaxSide) return QImage();
  return reader.read();
}

TFormAdv::TFormAdv(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAdv"));
  SetFixedDialogFrame(this, 400, 445);
  SetWindowHelpTopic(this, AdvertsHelpTopic);
  // Tracking makes mouseMoveEvent fire on plain moves, which is how the banners and the reload
  // button lose their hover look.
  setMouseTracking(true);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(70, 10, 260, 40);
  Label1->setAlignment(Qt::AlignCenter);
  QPalette maroon = Label1->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  Label1->setPalette(maroon);

  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 48, 48);
  Image2 = new TImageControl(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->SetBounds(345, 3, 51, 51);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(5, 55, 390, 6);
  Panel1->setAutoFillBackground(true);
  QPalette desktop = Panel1->palette();
  desktop.setColor(QPalette::Window, QColor(0, 0, 0));
  Panel1->setPalette(desktop);

  for (int n = 1; n <= 4; ++n) {
    auto* banner = new TImageControl(this);
    banner->setObjectName(QStringLiteral("ImageAdv%1").arg(n));
    banner->SetBounds(5, kBannerTop[n], 391, 81);
    // Each handler captures its own place n: a move or release draws that banner on AdvBar2
    // unshifted, a press draws it shifted, and a click goes to BannerClick(n).
    banner->OnMouseMove = [this, n](int, int) { DrawBanner(n, "AdvBar2", false); };
    banner->OnMouseDown = [this, n](Qt::MouseButton, int, int) { DrawBanner(n, "AdvBar2", true); };
    banner->OnMouseUp = [this, n](Qt::MouseButton, int, int) { DrawBanner(n, "AdvBar2", false); };
    banner->OnClick = [this, n] { BannerClick(n); };
    ImageAdv[static_cast<size_t>(n)] = banner;
  }
  Image2->OnMouseMove = [this](int, int) {
    DrawImageButton(*Image2, QStringLiteral("AdvButG"), false);
  };
  Image2->OnMouseDown = [this](Qt::MouseButton, int, int) {
    DrawImageButton(*Image2, QStringLiteral("AdvButG"), true);
  };
  Image2->OnMouseUp = [this](Qt::MouseButton, int, int) {
    DrawImageButton(*Image2, QStringLiteral("AdvButG"), false);
  };
  Image2->OnClick = [this] { LoadAdverts(); };

  Button1 = MakeOkButton(this, QRect(5, 408, 390, 30));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  ApplyFonts();
}

void TFormAdv::ApplyFonts() {
  const QString large = Q(FontLarge);
  Button1->setFont(MakeFont(large, ScaleFontSize(20, "decor"), true));
  SetDesignFont(Label1, MakeFont(large, ScaleFontSize(24, "serif"), true));
}

void TFormAdv::FormShow() {
  setWindowTitle(Q(LangText(TxtAdvertising)));
  Label1->setText(Q(LangText(TxtPlayOtherGames)));
  SetArrowCursor(this);
  SetHandCursor(Button1);
  SetHandCursor(Image2);
  for (int n = 1; n <= 4; ++n) SetHandCursor(ImageAdv[static_cast<size_t>(n)]);
  ApplyFonts();
  FitControlText(Label1);
  AdvPictures = {};
  for (int n = 1; n <= 4; ++n) {
    // DrawBanner sets only the height and the brush, so the font name, bold and red colour of the
    // banner text come from here.
    TFont& font = ImageAdv[static_cast<size_t>(n)]->Canvas.Font;
    font.Name = Q(FontLarge);
    font.Height = 20;
    font.Bold = true;
    font.Color = Qt::red;
    ImageAdv[static_cast<size_t>(n)]->Canvas.Brush.Style = TBrushStyle::Clear;
  }
  DrawImageButton(*Image1, QStringLiteral("AdvGiftR"), false);
  DrawImageButton(*Image2, QStringLiteral("AdvButR"), false);
  LoadAdverts();
}

// First paints all four banners plain and clears the pictures and AdvertsLoaded, so a failure at
// any later step leaves banners without pictures. An empty AdvertListCode or an address that is
// not a web address skips the request, leaving a default-made result, and only a reply that is Ok
// gets its count read.
void TFormAdv::LoadAdverts() {
  for (int n = 1; n <= 4; ++n) {
    PaintImageButton(*ImageAdv[static_cast<size_t>(n)], QStringLiteral("AdvBar1"), false);
    AdvPictures[static_cast<size_t>(n)] = QImage();
  }
  AdvertsLoaded = false;
  const AnsiText address = AdvertListCode.empty() ? AnsiText() : DescrambleText(AdvertListCode, PromoScrambleKey);
  const THttpResult list =
      IsWebAddress(address) ? HttpGet(address, HttpDefaultTimeoutMs, THttpAgent::Plain) : THttpResult{};
  const std::optional<int> count = list.Ok ? AdvertCount(list.Body) : std::nullopt;
  // AdvertCount gives 0..255; fewer than four cannot fill the banners, since ChooseFourAdverts
  // then returns only zeros. Example: count 7 gives four different numbers of 1..7, each read from
  // the same body.
  if (count && *count >= 4) {
    AdvertsLoaded = true;
    const std::array<int, 5> chosen = ChooseFourAdverts(*count);
    for (int n = 1; n <= 4; ++n) {
      const TAdvert advert = ReadAdvert(list.Body, chosen[static_cast<size_t>(n)]);
      AdvNames[static_cast<size_t>(n)] = advert.Name;
      AdvLinks[static_cast<size_t>(n)] = advert.Link;
      // A picture that cannot be had leaves its banner without one.
      AdvPictures[static_cast<size_t>(n)] = FetchAdvertPicture(advert.Picture);
    }
  } else {
    for (int n = 1; n <= 4; ++n) {
      AdvNames[static_cast<size_t>(n)] = LangText(TxtNoConnect);
      AdvLinks[static_cast<size_t>(n)].clear();
    }
  }
  for (int n = 1; n <= 4; ++n) DrawBanner(n, "AdvBar1", false);
}

void TFormAdv::DrawBanner(int n, const char* bar, bool pressed) {
  if (n < 1 || n > 4) return;
  TImageControl& banner = *ImageAdv[static_cast<size_t>(n)];
  // A press shifts the picture and the text one pixel right and down. The picture goes at (20,16).
  // The text is fitted to a box from x 60 and y 31, 330 wide and as tall as what is left of the
  // 81-pixel banner: 50 unpressed, 49 pressed. It is then centred between x 60 and 390.
  const int shift = pressed ? 1 : 0;
  PaintImageButton(banner, QLatin1String(bar), pressed);
  const QImage& picture = AdvPictures[static_cast<size_t>(n)];
  if (!picture.isNull()) QPainter(&banner.Picture).drawImage(20 + shift, 16 + shift, picture);
  TCanvas& canvas = banner.Canvas;
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font.Height = 20;
  const QString text =
      FitCanvasText(canvas, Q(AdvNames[static_cast<size_t>(n)]), QRect(60 + shift, 31 + shift, 330, 81 - 31 - shift));
  DrawTextCentered(text, 60 + shift, 390 + shift, 31 + shift, canvas);
  banner.Refresh();
}

void TFormAdv::BannerClick(int n) {
  // Until a list has loaded, every click is ignored.
  if (!AdvertsLoaded || n < 1 || n > 4) return;
  const std::string& link = AdvLinks[static_cast<size_t>(n)];
  // Only a web page leaves the program: never a file or another program.
  if (IsWebAddress(link)) OpenExternalLink(QString::fromStdString(link));
}

void TFormAdv::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnMainForm(this);
  FormShow();
}

void TFormAdv::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

// A move that reaches the dialog itself redraws the reload button on AdvButR and all four banners
// on AdvBar1, clearing any hover state.
void TFormAdv::mouseMoveEvent(QMouseEvent* event) {
  DrawImageButton(*Image2, QStringLiteral("AdvButR"), false);
  for (int n = 1; n <= 4; ++n) DrawBanner(n, "AdvBar1", false);
  QDialog::mouseMoveEvent(event);
}

// FormAdv points at the form only while exec runs; the unique_ptr frees the form on return.
void ShowAdvertForm() {
  auto form = std::make_unique<TFormAdv>(MainForm);
  FormAdv = form.get();
  form->exec();
  FormAdv = nullptr;
}
