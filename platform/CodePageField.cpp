#include "platform/CodePageField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringView>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <vector>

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

// Whether the text holds only characters the field allows.
bool HoldsOnly(const QString& text, const std::function<bool(char32_t)>& allowed) {
  QString copy = text;
  int cursor = 0;
  return !TakeOutUnheld(copy, cursor, allowed);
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

// What a control shows of itself in its holder's pixels: a label its text,
// any other control (a field, a button, a list, a picture with its cards
// and lines) the whole of it.
QRect ShownPart(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  if (!label || label->text().isEmpty()) return w->geometry();
  const int m = label->margin();
  const QRect place = label->contentsRect().adjusted(m, m, -m, -m);
  const QRect text = QFontMetrics(label->font())
                         .boundingRect(place, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
  return text.translated(label->pos()) & label->geometry();
}

class TCodePageValidator : public QValidator {
 public:
  TCodePageValidator(QLineEdit* edit, std::function<bool(char32_t)> allowed, bool whole)
      : QValidator(edit),
        edit_(edit),
        allowed_(std::move(allowed)),
        whole_(whole),
        length_(edit->maxLength()),
        before_(edit->text()) {
    edit->installEventFilter(this);
    // The field's own limit would cut a paste before what it cannot hold
    // is taken out.
    edit->setMaxLength(kOpenLength);
    // The line sent (Enter, or a button that sends and empties it): the
    // word said of it goes with it. A refusal in an empty field leaves it
    // empty, and says its word all the same.
    connect(edit, &QLineEdit::returnPressed, this, [this] { Hide(); });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (text.isEmpty() && !shownText_.isEmpty()) Hide();
      shownText_ = text;
    });
  }

  State validate(QString& input, int& pos) const override {
    bool refused = false;
    if (whole_) {
      if (!HoldsOnly(input, allowed_)) {
        // The text before the change, the cursor where the change began.
        qsizetype same = 0;
        while (same < before_.size() && same < input.size() && before_[same] == input[same]) ++same;
        input = before_;
        pos = static_cast<int>(same);
        refused = true;
      }
    } else {
      refused = TakeOutUnheld(input, pos, allowed_);
    }
    CutToLength(input, pos, before_, length_);
    before_ = input;
    if (refused) Show();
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
  // Where nothing of the window is drawn (no text, field, button, list or
  // picture, whose cards and lines the player reads), the nearest such
  // place to the field; where the window has none, in the field itself,
  // at its right end. In the field's own font: as legible as the text
  // typed.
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
    QRect chosen = FreePlaceNear(place, field, size);
    if (chosen.isNull())
      chosen = QRect(QPoint(field.right() + 1 - std::min(size.width(), field.width()), field.top()),
                     QSize(std::min(size.width(), field.width()), field.height()));
    note_->setGeometry(chosen);
    note_->raise();
    note_->show();
  }

  // The place of the given size nearest the field that lies inside the
  // window, clear of whatever it shows; null when there is none. The
  // places tried stand a gap off the field's and every control's sides.
  QRect FreePlaceNear(const QWidget* place, const QRect& field, const QSize& size) const {
    constexpr int kGap = 3;
    std::vector<QRect> taken;
    for (const QObject* child : place->children()) {
      const auto* w = qobject_cast<const QWidget*>(child);
      if (!w || w == note_ || w->isWindow() || !w->isVisibleTo(place)) continue;
      const QRect shown = w == edit_ ? w->geometry() : ShownPart(w);
      if (!shown.isEmpty()) taken.push_back(shown.adjusted(-1, -1, 1, 1));
    }
    std::vector<int> xs = {field.left(), field.right() + 1 - size.width(), field.right() + 1 + kGap,
                           field.left() - kGap - size.width(), 0, place->width() - size.width()};
    std::vector<int> ys = {field.top() + (field.height() - size.height()) / 2, field.bottom() + 1 + kGap,
                           field.top() - kGap - size.height(), 0, place->height() - size.height()};
    for (const QRect& t : taken) {
      xs.insert(xs.end(), {t.right() + 1 + kGap, t.left() - kGap - size.width()});
      ys.insert(ys.end(), {t.bottom() + 1 + kGap, t.top() - kGap - size.height()});
    }
    // The distance of a place from the field: the larger of the gaps across and down.
    const auto distance = [&field](const QRect& r) {
      const int dx = std::max({0, field.left() - r.right(), r.left() - field.right()});
      const int dy = std::max({0, field.top() - r.bottom(), r.top() - field.bottom()});
      return std::max(dx, dy) * 4 + std::min(dx, dy);
    };
    QRect best;
    int bestDistance = 0;
    for (const int y : ys)
      for (const int x : xs) {
        const QRect r(QPoint(x, y), size);
        if (!place->rect().contains(r)) continue;
        if (!best.isNull() && distance(r) >= bestDistance) continue;
        if (std::any_of(taken.begin(), taken.end(), [&r](const QRect& t) { return t.intersects(r); })) continue;
        best = r;
        bestDistance = distance(r);
      }
    return best;
  }
  void Hide() const {
    if (note_) note_->hide();
  }

  QLineEdit* edit_;
  std::function<bool(char32_t)> allowed_;
  bool whole_;
  int length_;
  // The text as it stood after the last change: what a change brought in
  // is told from it.
  mutable QString before_;
  QString shownText_;
  mutable QLabel* note_ = nullptr;
};

}  // namespace

void KeepToCodePage(QLineEdit* edit) { edit->setValidator(new TCodePageValidator(edit, Holds, false)); }

void KeepToCharacters(QLineEdit* edit, std::function<bool(char32_t)> allowed) {
  edit->setValidator(new TCodePageValidator(edit, std::move(allowed), true));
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
