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
#include <utility>

#include "base/Text1251.h"
#include "base/Words.h"

namespace {

bool Holds(char32_t cp) { return UnicodeToAnsiByte(cp) >= 0; }

// What QLineEdit takes for no limit on its length.
constexpr int kOpenLength = 32767;

// Takes out of a text what the field does not allow, a character at a time
// (a pair of surrogates is one), and moves the cursor with what went before
// it.
bool TakeOutUnheld(QString& text, int& cursor, const std::function<bool(char32_t)>& allowed) {
  QString kept;
  kept.reserve(text.size());
  bool taken = false;
  int newCursor = cursor;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    const char32_t cp = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    if ((pair || !text[i].isSurrogate()) && allowed(cp)) {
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

// Cuts a text to length the way the field's own limit cuts what is typed
// or pasted: of what came in since the text before, the end that does not
// fit. What came in ends at the cursor when the text after the cursor is
// the old one's end; where it began is where the two first differ.
void CutToLength(QString& text, int& cursor, const QString& before, qsizetype length) {
  const qsizetype over = text.size() - length;
  if (over <= 0) return;
  qsizetype tail = 0;
  if (cursor >= 0 && cursor <= text.size() && before.endsWith(QStringView(text).mid(cursor))) {
    tail = text.size() - cursor;
  } else {
    while (tail < before.size() && tail < text.size() && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
      ++tail;
  }
  const qsizetype end = text.size() - tail;
  qsizetype start = 0;
  while (start < end && start < before.size() - tail && before[start] == text[start]) ++start;
  const qsizetype cut = std::min(over, end - start);
  text.remove(end - cut, cut);
  if (cursor > end - cut) cursor = static_cast<int>(std::max(end - cut, cursor - cut));
  // A text longer than the length before it came in (a length made
  // shorter) is cut at its end.
  if (text.size() > length) text.truncate(length);
  cursor = std::min(cursor, static_cast<int>(text.size()));
}

class TCodePageValidator : public QValidator {
 public:
  TCodePageValidator(QLineEdit* edit, std::function<bool(char32_t)> allowed)
      : QValidator(edit), edit_(edit), allowed_(std::move(allowed)), length_(edit->maxLength()), before_(edit->text()) {
    edit->installEventFilter(this);
    // The field's own limit would cut a paste before what it cannot hold
    // is taken out.
    edit->setMaxLength(kOpenLength);
  }

  State validate(QString& input, int& pos) const override {
    if (TakeOutUnheld(input, pos, allowed_)) Show();
    CutToLength(input, pos, before_, length_);
    before_ = input;
    return Acceptable;
  }

  QLabel* Note() const { return note_; }
  int Length() const { return length_; }
  void SetLength(int length) {
    length_ = length;
    if (edit_->text().size() > length) edit_->setText(edit_->text().left(length));
  }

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
  std::function<bool(char32_t)> allowed_;
  int length_;
  // The text as it stood after the last change: what a change brought in
  // is told from it.
  mutable QString before_;
  mutable QLabel* note_ = nullptr;
};

}  // namespace

void KeepToCodePage(QLineEdit* edit) { KeepToCharacters(edit, Holds); }

void KeepToCharacters(QLineEdit* edit, std::function<bool(char32_t)> allowed) {
  edit->setValidator(new TCodePageValidator(edit, std::move(allowed)));
}

int KeptLength(const QLineEdit* edit) {
  const auto* guard = dynamic_cast<const TCodePageValidator*>(edit->validator());
  return guard ? guard->Length() : edit->maxLength();
}

void SetKeptLength(QLineEdit* edit, int length) {
  if (auto* guard = dynamic_cast<TCodePageValidator*>(const_cast<QValidator*>(edit->validator())))
    guard->SetLength(length);
  else
    edit->setMaxLength(length);
}

QLabel* CodePageNote(const QLineEdit* edit) {
  const auto* guard = dynamic_cast<const TCodePageValidator*>(edit->validator());
  return guard ? guard->Note() : nullptr;
}

bool FitsCodePage(const QString& text) {
  QString copy = text;
  int cursor = 0;
  return !TakeOutUnheld(copy, cursor, Holds);
}
