#include "platform/CodePageField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringView>
#include <QValidator>
#include <algorithm>
#include <vector>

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
  explicit TCodePageValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {
    edit->installEventFilter(this);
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
  QString shownText_;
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
