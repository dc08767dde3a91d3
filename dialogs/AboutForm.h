// The about box: the program's version and release date, the credits, the
// site and mail address as links, the icon, the logo, the title picture of
// the language, a portrait and two small animations. Made once at start;
// every text and the title picture are set again at each showing, so a new
// language shows at the next opening.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class TImageControl;
class TZorCardsButton;

// The two pages of the project's site the box links to, one picked at
// random at each showing, and the mail address.
inline constexpr std::array<const char*, 2> AboutSiteAddresses = {"https://morvastel.example/",
                                                                   "https://www.morvastel.example/about.html"};
inline constexpr const char* AboutMailAddress = "team@morvastel.example";

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAbout(QWidget* parent = nullptr);
  // Freed with the main window it belongs to: FormAbout is then null.
  ~TFormAbout() override;

  TImageControl *Image1, *Image2, *Image3, *ImageCap;
  QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *LabelPhp1, *LabelPhp2, *Label7, *Label8, *Label9, *Label10;
  QFrame* Panel1;
  QLabel *Label11, *LabelSite, *Label12, *LabelMail, *RxGIFAn1, *RxGIFAn2;
  TZorCardsButton* Button1;

  // Cursors, animations, pictures and the site address; then the texts.
  void FormShow();
  // The icon and every text in the current language.
  void FormActivate();
  // The animations stop.
  void FormClose();
  void Button1Click();
  void LabelSiteClick();
  void LabelMailClick();

  // The fonts of "Ok" and of the labels, already passed through the font
  // scales.
  void ApplyFonts(int buttonHeight, int labelHeight);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

inline TFormAbout* FormAbout = nullptr;
void CreateFormAbout();
// Shows it modally (making it first when there is none yet).
void ShowAboutForm();

// A new mail to the box's mail address; "Auto method failed." when no mail
// program takes it.
void OpenMailLink();
