#include "platform/CodePageField.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringView>
#include <QValidator>
#include <algorithm>

#include "base/Text1251.h"
#include "base/Words.h"

namespace {

bool Holds(char32_t cp) { return UnicodeToAnsiByte(cp) >= 0; }

// Takes out of a text what the code page lacks, a character at a time (a
// pair of surrogates is one), and moves the cursor with what went before it.
bool TakeOutUnheld(QString& text, int& cursor) {
  QString kept;
  kept.reserve(text.size());
  bool taken = false;
  int newCursor = cursor;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    const char32_t cp = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    if (!text[i].isSurrogate() && Holds(cp)) {
      kept += QStringView(text).mid(i, units);
    } else {
      taken = true;
      if (i < cursor) newCursor -= static_cast<int>(std::min<qsizetype>(units, cursor - i));
    }
    i += units;
  }
  if (taken) {
    text = kept;
    cursor = newCursor;
  }
  return taken;
}

class TCodePageValidator : public QValidator {
 public:
  explicit TCodePageValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) { edit->installEventFilter(this); }

  State validate(QString& input, int& pos) const override {
    if (TakeOutUnheld(input, pos)) Show();
    return Acceptable;
  }

  QLabel* Note() const { return note_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) Hide();
    return false;
  }

 private:
  // Beside the field where it covers no text, field, list or button of
  // the window (a picture may carry it): to its right, else below, else
  // above; where no such place is free, below or above inside the window.
  // In the field's own font: as legible as the text typed.
  void Show() const {
    QWidget* place = edit_->parentWidget();
    if (!place) return;
    if (!note_) {
      note_ = new QLabel(place);
      note_->setObjectName(QStringLiteral("CodePageNote"));
      note_->setFrameShape(QFrame::Box);
      note_->setMargin(1);
      note_->setAutoFillBackground(true);
      QPalette pal = note_->palette();
      pal.setColor(QPalette::Window, QColor(255, 255, 225));
      pal.setColor(QPalette::WindowText, Qt::black);
      note_->setPalette(pal);
    }
    note_->setFont(edit_->font());
    note_->setText(QString::fromStdString(LangText(TxtNotInCodePage)));
    note_->adjustSize();
    const QRect field = edit_->geometry();
    const QSize size(std::min(note_->width(), place->width()), note_->height());
    const auto within = [&](int x, int y) {
      return QRect(QPoint(std::clamp(x, 0, place->width() - size.width()), y), size);
    };
    const QRect right(QPoint(field.right() + 4, field.top() + (field.height() - size.height()) / 2), size);
    const QRect below = within(field.left(), field.bottom() + 2);
    const QRect above = within(field.left(), field.top() - 2 - size.height());
    QRect chosen;
    for (const QRect& r : {right, below, above})
      if (chosen.isNull() && FreeFor(place, r)) chosen = r;
    for (const QRect& r : {below, above})
      if (chosen.isNull() && place->rect().contains(r)) chosen = r;
    if (chosen.isNull()) chosen = below;
    note_->setGeometry(chosen);
    note_->raise();
    note_->show();
  }
  // Inside the window and over nothing it shows but pictures.
  bool FreeFor(const QWidget* place, const QRect& r) const {
    if (!place->rect().contains(r)) return false;
    for (const QObject* child : place->children()) {
      const auto* w = qobject_cast<const QWidget*>(child);
      if (!w || w == note_ || w->isWindow() || !w->isVisibleTo(place) || !w->geometry().intersects(r)) continue;
      const auto* label = qobject_cast<const QLabel*>(w);
      if (label && label->text().isEmpty()) continue;  // a picture
      if (!label && !qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QAbstractButton*>(w) &&
          !qobject_cast<const QComboBox*>(w) && !qobject_cast<const QAbstractSpinBox*>(w) &&
          !qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QGroupBox*>(w))
        continue;
      return false;
    }
    return true;
  }
  void Hide() const {
    if (note_) note_->hide();
  }

  QLineEdit* edit_;
  mutable QLabel* note_ = nullptr;
};

}  // namespace

void KeepToCodePage(QLineEdit* edit) { edit->setValidator(new TCodePageValidator(edit)); }

QLabel* CodePageNote(const QLineEdit* edit) {
  const auto* guard = dynamic_cast<const TCodePageValidator*>(edit->validator());
  return guard ? guard->Note() : nullptr;
}

bool FitsCodePage(const QString& text) {
  QString copy = text;
  int cursor = 0;
  return !TakeOutUnheld(copy, cursor);
}
