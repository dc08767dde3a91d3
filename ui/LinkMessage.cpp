/*
 * Builds a fixed-height modal dialog with a drawn warning picture, three plain-text labels and an
 * Ok button. ShowLinkMessage stores the texts in the shared globals, and FormShow reads them to
 * pick the width, fill the labels and style the third label as a link only when IsOpenableLink
 * accepts the target. A release on the third label reaches Label3Click through the dialog's event
 * filter. FormShow must run after the globals are set and before exec.
 */
#include "ui/LinkMessage.h"

#include "ui/HelpKey.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "base/Words.h"
#include "platform/ExternalLink.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"

namespace {

// The box is 400 or 620 wide, chosen in FormShow; the height never changes.
constexpr int kDesignWidth = 400, kWideWidth = 620, kHeight = 90;
constexpr int kLongText = 50;  // characters; longer texts widen the box

// A yellow warning triangle with an exclamation mark, over the window colour.
void DrawAttentionPicture(TImageControl& image, const QColor& background) {
  // The picture is filled with the window colour first, so the 48 by 48 control blends into the
  // dialog; every shape lies inside 48 by 48.
  image.Picture.fill(background);
  QPainter p(&image.Picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangle;
  triangle.moveTo(24, 3);
  triangle.lineTo(45, 42);
  triangle.lineTo(3, 42);
  triangle.closeSubpath();
  p.setPen(QPen(QColor(120, 80, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient fill(0, 3, 0, 42);
  fill.setColorAt(0, QColor(255, 236, 110));
  fill.setColorAt(1, QColor(240, 180, 0));
  p.setBrush(fill);
  p.drawPath(triangle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 0));
  QPainterPath mark;
  mark.moveTo(21.5, 15);
  mark.lineTo(26.5, 15);
  mark.lineTo(25.2, 30);
  mark.lineTo(22.8, 30);
  mark.closeSubpath();
  p.drawPath(mark);
  p.drawEllipse(QPointF(24, 35.5), 2.6, 2.6);
}

}  // namespace

TFormLink::TFormLink(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLink"));
  setWindowTitle(QString::fromUtf8(LangText(TxtAttention)));
  // This width is only a start; FormShow sets the final one.
  SetFixedDialogFrame(this, kDesignWidth, kHeight);
  SetWindowHelpTopic(this, AttentionHelpTopic);
  const QFont font = MakeFont(QStringLiteral("MS Sans Serif"), 11);
  setFont(font);

  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 48, 48);
  DrawAttentionPicture(*Image1, palette().color(QPalette::Window));

  auto makeLabel = [this](const char* name, int y) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // texts may come from a server: never markup
    // At x 59 the labels start just right of the picture, which spans 5..53.
    label->move(59, y);
    return label;
  };
  Label1 = makeLabel("Label1", 5);
  Label2 = makeLabel("Label2", 21);
  Label3 = makeLabel("Label3", 37);
  // The dialog watches Label3 itself, since a QLabel emits no click.
  Label3->installEventFilter(this);

  Button1 = new QPushButton(QStringLiteral("Ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  // The width is the box's 400 less a 5-pixel margin on each side; FormShow keeps that rule for
  // the wide box.
  Button1->setGeometry(5, 58, 390, 27);
  Button1->setCursor(Qt::PointingHandCursor);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormLink::FormShow() {
  // One text over 50 characters, counted in QString units, widens the whole box.
  const bool wide = LinkText1.size() > kLongText || LinkText2.size() > kLongText || LinkTarget.size() > kLongText;
  const int width = wide ? kWideWidth : kDesignWidth;
  setFixedSize(width, kHeight);
  Button1->resize(width - 10, Button1->height());

  const QString texts[3] = {LinkText1, LinkText2, LinkTarget};
  QLabel* labels[3] = {Label1, Label2, Label3};
  for (int i = 0; i < 3; ++i) {
    labels[i]->setText(texts[i]);
    labels[i]->adjustSize();
    // A line longer than the box is written smaller, not cut at its edge.
    labels[i]->resize(std::min(labels[i]->width(), width - labels[i]->x() - 5), labels[i]->height());
    FitControlText(labels[i]);
    // An empty line is hidden, but its label still holds the empty text.
    labels[i]->setVisible(!texts[i].isEmpty());
  }
  // Only a link the desktop may open looks and acts like one.
  const bool openable = IsOpenableLink(LinkTarget);
  QFont linkFont = font();
  // Underline, blue colour and pointing cursor all follow openable, so a target that cannot open
  // looks like the other lines.
  linkFont.setUnderline(openable);
  Label3->setFont(linkFont);
  QPalette pal = Label3->palette();
  pal.setColor(QPalette::WindowText, openable ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
  Label3->setPalette(pal);
  Label3->setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  Label3->adjustSize();
}

// Label3 holds LinkTarget as FormShow set it; the dialog is not closed.
void TFormLink::Label3Click() { OpenExternalLink(Label3->text()); }

bool TFormLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Only a left-button release inside the label opens it, so dragging off cancels; every release
    // on Label3 is consumed.
    if (mouse->button() == Qt::LeftButton && Label3->rect().contains(mouse->position().toPoint())) Label3Click();
    return true;
  }
  // Events of other objects, and other events of Label3, go on to the base filter.
  return QDialog::eventFilter(watched, event);
}

void ShowLinkMessage(const QString& line1, const QString& line2, const QString& link) {
  // The globals keep these texts after the box closes.
  LinkText1 = line1;
  LinkText2 = line2;
  LinkTarget = link;
  TFormLink form(MainForm);
  form.FormShow();
  form.exec();
}
