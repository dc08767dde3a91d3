/*
 * Builds the about box's widgets at fixed places in its constructor and fills them from Qt events.
 * A Show event centres the box on the main window and runs FormShow, which sets cursors, starts
 * the two animations, loads the pictures, picks a random site address and ends in FormActivate.
 * Each WindowActivate runs FormActivate again, rewriting every text in the current language, and
 * Hide stops the animations. The event filter turns left-button releases on the site and mail
 * labels into clicks. The single box lives in the global FormAbout, made on first need and cleared
 * by the destructor.
 */
#include "dialogs/AboutForm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "base/Random.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/ExternalLink.h"
#include "platform/Fonts.h"
#include "platform/GifLabel.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "ui/HelpKey.h"
#include "ui/MessageBoxText.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kAboutHelpTopic = 40;

QString ShownText(const TWordEntry& entry) { return ShownLineBreaks(LangText(entry)); }

// QLabel draws its text in the palette's WindowText role, so the colour is set there rather than
// through a style sheet.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// Every label text goes through here, so FitControlText runs on the label once the new text is in
// place.
void SetText(QLabel* label, const QString& text) {
  label->setText(text);
  FitControlText(label);
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAbout"));
  SetFixedDialogFrame(this, 440, 425);
  SetWindowHelpTopic(this, kAboutHelpTopic);
  Image1 = MakeImage(this, "Image1", QRect(70, 8, 48, 48));
  Label2 = MakeLabel(this, "Label2", QRect(60, 71, 65, 17), Qt::blue);
  Label3 = MakeLabel(this, "Label3", QRect(36, 89, 113, 24), Qt::red);
  Label4 = MakeLabel(this, "Label4", QRect(52, 113, 81, 18), QColor(0, 0, 128));
  Image2 = MakeImage(this, "Image2", QRect(5, 134, 170, 210));
  Image3 = MakeImage(this, "Image3", QRect(58, 356, 64, 64));
  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  // Across the whole window, and no further.
  bevel->setGeometry(0, 63, 440, 3);
  ImageCap = MakeImage(this, "ImageCap", QRect(180, 10, 250, 44));
  Label5 = MakeLabel(this, "Label5", QRect(180, 70, 250, 17), QColor(0, 128, 128));
  Label6 = MakeLabel(this, "Label6", QRect(180, 87, 250, 20), QColor(128, 0, 128));
  LabelPhp1 = MakeLabel(this, "LabelPhp1", QRect(180, 110, 250, 17), QColor(0, 128, 128));
  LabelPhp2 = MakeLabel(this, "LabelPhp2", QRect(180, 127, 250, 21), QColor(128, 0, 128));
  Label7 = MakeLabel(this, "Label7", QRect(180, 151, 250, 17), QColor(0, 128, 128));
  Label8 = MakeLabel(this, "Label8", QRect(180, 168, 250, 21), QColor(128, 0, 128));
  Label9 = MakeLabel(this, "Label9", QRect(180, 192, 250, 17), QColor(0, 128, 128));
  Label10 = MakeLabel(this, "Label10", QRect(180, 209, 250, 53), QColor(128, 0, 128));
  Label10->setWordWrap(true);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(180, 265, 250, 120);
  Label11 = MakeLabel(Panel1, "Label11", QRect(5, 33, 241, 17), QColor(0, 0, 128));
  LabelSite = MakeLabel(Panel1, "LabelSite", QRect(5, 50, 241, 17), Qt::blue);
  Label12 = MakeLabel(Panel1, "Label12", QRect(95, 76, 150, 17), QColor(128, 0, 0));
  LabelMail = MakeLabel(Panel1, "LabelMail", QRect(95, 94, 150, 17), Qt::red);
  // The mail address is set once here, not in FormActivate; OpenMailLink reads it back from this
  // label.
  LabelMail->setText(QLatin1String(AboutMailAddress));
  RxGIFAn2 = MakeGifLabel(Panel1, QRect(56, 78, 35, 35));
  RxGIFAn2->setObjectName(QStringLiteral("RxGIFAn2"));
  RxGIFAn1 = MakeGifLabel(Panel1, QRect(60, 5, 130, 28));
  Button1 = MakeOkButton(this, QRect(180, 390, 250, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormAbout::Button1Click);
  // Plain labels take no clicks, so the filter watches these two for left-button releases.
  LabelSite->installEventFilter(this);
  LabelMail->installEventFilter(this);
  // The defaults are 20 for the button and 16 for the labels; ApplyFonts is public, so callers can
  // set other heights later.
  ApplyFonts(20, 16);
}

TFormAbout::~TFormAbout() {
  // The global is cleared only when it points at this box, so the next CreateFormAbout makes a new
  // one instead of using a freed pointer.
  if (FormAbout == this) FormAbout = nullptr;
}

void TFormAbout::ApplyFonts(int buttonHeight, int labelHeight) {
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
  // The two animation labels are left out, so their fonts are not changed.
  for (QLabel* label : {Label2, Label3, Label4, Label5, Label6, LabelPhp1, LabelPhp2, Label7, Label8, Label9, Label10,
                        Label11, LabelSite, Label12, LabelMail})
    SetDesignFont(label, MakeFont(QString::fromStdString(FontSmall), labelHeight, false));
}

void TFormAbout::FormShow() {
  SetArrowCursor(this);
  SetArrowCursor(Panel1);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, LabelSite, LabelMail}) SetHandCursor(w);
  for (QLabel* gif : {RxGIFAn1, RxGIFAn2}) {
    // GifOn decides whether the animations run; GAbout1 goes to the upper animation and GAbout2 to
    // the one beside the mail address.
    ShowGifResource(gif, gif == RxGIFAn1 ? QStringLiteral("GAbout1") : QStringLiteral("GAbout2"), GifOn != 0, 0);
    gif->show();
  }
  ShowPicture(*Image3, QStringLiteral("Logo"));
  // The title picture is chosen by language, with the language suffix added to "Cap".
  ShowPicture(*ImageCap, QStringLiteral("Cap") + QLatin1String(LangSuffix()), true);
  ShowPicture(*Image2, QStringLiteral("GPortrait"));
  // The random source is reseeded at each showing. RandomInt(2) indexes the two-entry address
  // array, so its result must be 0 or 1.
  SeedRandomFromClock();
  SetText(LabelSite, QLatin1String(AboutSiteAddresses[static_cast<size_t>(RandomInt(2))]));
  // The texts are written here too, so they are in place at the first showing without waiting for
  // a WindowActivate.
  FormActivate();
}

void TFormAbout::FormActivate() {
  ShowPicture(*Image1, QStringLiteral("GIcon48"));
  setWindowTitle(ShownText(TxtAbout));
  SetText(Label2, QStringLiteral("V 5.2"));
  SetText(Label3, ShownText(TxtReleaseDate));
  SetText(Label4, ShownText(TxtAboutTown));
  SetText(Label5, ShownText(TxtAboutProgramming));
  SetText(Label6, QStringLiteral("\u00A9 ") + ShownText(TxtAuthor));
  SetText(LabelPhp1, ShownText(TxtAboutPhp));
  SetText(LabelPhp2, ShownText(TxtAboutUnnamed));
  SetText(Label7, ShownText(TxtAboutIdea));
  SetText(Label8, ShownText(TxtAboutGameKind));
  SetText(Label9, ShownText(TxtAboutThanks));
  Label9->setToolTip(ShownText(TxtAboutThanksHint));
  SetText(Label10, ShownText(TxtAboutFragments));
  Label10->setToolTip(ShownText(TxtAboutMoreInHelp));
  SetText(Label11, ShownText(TxtAboutSite));
  SetText(Label12, ShownText(TxtAboutMail));
  FitControlText(LabelMail);
}

void TFormAbout::FormClose() {
  StopGif(RxGIFAn1);
  StopGif(RxGIFAn2);
}

void TFormAbout::Button1Click() { accept(); }

void TFormAbout::LabelSiteClick() { OpenExternalLink(LabelSite->text()); }

void TFormAbout::LabelMailClick() { OpenMailLink(); }

void OpenMailLink() {
  // Before the box exists, the address comes straight from the constant that the label would
  // otherwise hold.
  const QString address = FormAbout ? FormAbout->LabelMail->text() : QLatin1String(AboutMailAddress);
  if (!OpenExternalLink(QStringLiteral("mailto:") + address)) ShowMessageBox(TMsgIcon::Error, LangText(TxtAutoMethodFailed));
}

bool TFormAbout::event(QEvent* event) {
  if (event->type() == QEvent::Show) {
    // The box is centred before FormShow fills it.
    CentreOnMainForm(this);
    FormShow();
  }
  if (event->type() == QEvent::Hide) FormClose();
  // Show and Hide are handled before the base class sees the event, and WindowActivate only after
  // it.
  const bool done = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return done;
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == LabelSite) LabelSiteClick();
    if (watched == LabelMail) LabelMailClick();
  }
  // The event is always passed on, so the filter consumes no release.
  return QDialog::eventFilter(watched, event);
}

void CreateFormAbout() {
  // The box is made once, as a child of the main window, and is reused at every later showing.
  if (!FormAbout) FormAbout = new TFormAbout(MainForm);
}

void ShowAboutForm() {
  CreateFormAbout();
  // exec blocks until Ok accepts the box or it is closed; the box is kept for the next showing,
  // not deleted.
  FormAbout->exec();
}
