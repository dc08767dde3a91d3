// The advert banners: four of the maker's other games, picked at random from
// the advert list each time the form is shown (or the reload button is
// clicked), each with its picture and text; a click on a banner opens the
// game's page in the browser. Without the list the banners read
// "No Connect" and do nothing.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <string>

#include "base/Text1251.h"

class QLabel;
class TImageControl;
class TZorCardsButton;

// Of the last loading, kept between two showings (places 1..4).
inline std::array<std::string, 5> AdvLinks;
inline std::array<UText, 5> AdvNames;
inline bool AdvertsLoaded = false;

// A picture larger than this, in bytes or in either side in pixels, is
// refused.
inline constexpr size_t AdvertPictureMaxBytes = 512 * 1024;
inline constexpr int AdvertPictureMaxSide = 1024;

class TFormAdv : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAdv(QWidget* parent = nullptr);

  QLabel* Label1;          // the heading
  TImageControl* Image1;   // the gift
  TImageControl* Image2;   // the reload button
  QLabel* Panel1;          // the rule under the heading
  std::array<TImageControl*, 5> ImageAdv{};  // the banners (places 1..4)
  TZorCardsButton* Button1;
  std::array<QImage, 5> AdvPictures;

  void FormShow();
  // Fetches the list, picks four adverts, fetches their pictures and draws
  // the banners.
  void LoadAdverts();
  // Banner n on background bar ("AdvBar1" or "AdvBar2"), pressed one pixel
  // right and down.
  void DrawBanner(int n, const char* bar, bool pressed);
  void BannerClick(int n);
  void ApplyFonts();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The open form, null while none is.
inline TFormAdv* FormAdv = nullptr;

// Makes the form, shows it modally and frees it.
void ShowAdvertForm();

// The picture of an advert: its bytes fetched over http or https, no larger
// than the limits above, as a PNG picture; a null picture otherwise.
QImage FetchAdvertPicture(const std::string& url);
