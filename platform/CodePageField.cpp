#include "platform/CodePageField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSizePolicy>
#include <QStringView>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/Text1251.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"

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

// The gap the word keeps from the field and from every other control; in
// its field's caption's place, the gap the caption keeps.
constexpr int kWordGap = 3;
constexpr int kWordCaptionGap = 1;

// The narrowest width of the text broken into two lines at one of its
// blanks (the whole text's width where it has none).
int TwoLineWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int best = metrics.horizontalAdvance(text);
  for (qsizetype i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1))
    best = std::min(best, std::max(metrics.horizontalAdvance(text.left(i)), metrics.horizontalAdvance(text.mid(i + 1))));
  return best;
}

// Where the word stands and how it is written.
struct TWordPlace {
  QRect Rect;
  QFont Font;
  bool TwoLines = false;
  bool OverField = false;
  QLabel* Caption = nullptr;  // hidden while the word stands in its place
};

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
    // empty, and says its word all the same. A word over the field goes
    // once what is typed reaches under it.
    connect(edit, &QLineEdit::returnPressed, this, [this] { Hide(); });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      // The refusal's own change says its word, whatever it leaves (a
      // refused key typed over the whole text leaves the field empty).
      if (refusing_)
        refusing_ = false;
      else if (text.isEmpty() && !shownText_.isEmpty())
        Hide();
      else if (overField_ && TextReachesUnderWord())
        Hide();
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
  void SetLegible(int pixels) { legible_ = pixels; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) Hide();
    // The caption shown again by its window: the word leaves its place.
    if (watched == hiddenCaption_ && event->type() == QEvent::Show && !restoring_) {
      hiddenCaption_->setSizePolicy(captionPolicy_);
      hiddenCaption_ = nullptr;
      if (note_) note_->hide();
    }
    return false;
  }

 private:
  // The word beside the field (see the header), in the field's font or
  // smaller, with the letters of the language shown. The change refused
  // comes next.
  void Show() const {
    QWidget* place = edit_->parentWidget();
    if (!place) return;
    if (!note_) {
      note_ = new QLabel(place);
      note_->setObjectName(QStringLiteral("CodePageNote"));
      note_->setFrameShape(QFrame::Box);
      note_->setMargin(1);
      note_->setAlignment(Qt::AlignCenter);
      note_->setAutoFillBackground(true);
      QPalette pal = note_->palette();
      pal.setColor(QPalette::Window, QColor(255, 255, 225));
      pal.setColor(QPalette::WindowText, Qt::black);
      note_->setPalette(pal);
    }
    RestoreCaption();
    note_->hide();
    note_->setText(QString::fromStdString(LangText(TxtNotInCodePage)));
    const TWordPlace chosen = ChoosePlace(place);
    note_->setFont(chosen.Font);
    note_->setWordWrap(chosen.TwoLines);
    note_->setGeometry(chosen.Rect);
    overField_ = chosen.OverField;
    refusing_ = true;
    if (chosen.Caption) HideCaption(chosen.Caption);
    note_->raise();
    note_->show();
  }

  // The size of the word in font, in one line or in two.
  QSize WordSize(const QFont& font, bool twoLines) const {
    note_->setFont(font);
    note_->setWordWrap(twoLines);
    if (!twoLines) return note_->sizeHint();
    const int chrome = 2 * (note_->frameWidth() + note_->margin());
    const int width = TwoLineWidth(font, note_->text()) + chrome + 1;
    return {width, note_->heightForWidth(width)};
  }

  // The field's caption: a label of its window whose buddy it is.
  QLabel* CaptionOf(const QWidget* place) const {
    for (QObject* child : place->children()) {
      auto* label = qobject_cast<QLabel*>(child);
      if (label && label != note_ && label->buddy() == edit_ && label->isVisibleTo(place)) return label;
    }
    return nullptr;
  }

  // The place of the word: beside the field where nothing is shown, in the
  // field's font; else in its caption's place; else over the field's right
  // end; the last two in the largest size, down to the legible one, with
  // which the word stands clear of every other control. Places stand a gap
  // off the field's and every control's sides.
  TWordPlace ChoosePlace(const QWidget* place) const {
    const QRect field = edit_->geometry();
    QLabel* caption = CaptionOf(place);
    std::vector<QRect> taken;
    for (const QObject* child : place->children()) {
      const auto* w = qobject_cast<const QWidget*>(child);
      if (!w || w == note_ || w == edit_ || w == caption || w->isWindow() || !w->isVisibleTo(place)) continue;
      const QRect shown = ShownPart(w);
      if (!shown.isEmpty()) taken.push_back(shown.adjusted(-1, -1, 1, 1));
    }
    const QRect fieldTaken = field.adjusted(-1, -1, 1, 1);
    const QRect captionTaken = caption ? ShownPart(caption).adjusted(-1, -1, 1, 1) : QRect();
    const auto clear = [&](const QRect& r, std::initializer_list<QRect> more) {
      if (!place->rect().contains(r)) return false;
      for (const QRect& t : more)
        if (t.isValid() && t.intersects(r)) return false;
      return std::none_of(taken.begin(), taken.end(), [&r](const QRect& t) { return t.intersects(r); });
    };
    const auto inPlace = [place](int x, int y, const QSize& size) {
      return QRect(QPoint(std::clamp(x, 0, std::max(0, place->width() - size.width())),
                          std::clamp(y, 0, std::max(0, place->height() - size.height()))),
                   size);
    };
    const QFont own = FontWithLettersOf(edit_->font(), {note_->text()});
    std::vector<QFont> fonts;
    for (int pixels = PixelSizeOf(own); pixels >= legible_ || fonts.empty(); --pixels) {
      QFont f = own;
      f.setPixelSize(std::max(1, pixels));
      fonts.push_back(f);
    }

    // Beside the field: right, left, below or above it, along its side.
    {
      const QSize s = WordSize(own, false);
      const int middleY = field.top() + (field.height() - s.height()) / 2;
      const int middleX = field.left() + (field.width() - s.width()) / 2;
      const std::vector<QRect> beside = {
          {QPoint(field.right() + 1 + kWordGap, middleY), s},
          {QPoint(field.right() + 1 + kWordGap, field.top()), s},
          {QPoint(field.right() + 1 + kWordGap, field.bottom() + 1 - s.height()), s},
          {QPoint(field.left() - kWordGap - s.width(), middleY), s},
          {QPoint(field.left() - kWordGap - s.width(), field.top()), s},
          {QPoint(field.left() - kWordGap - s.width(), field.bottom() + 1 - s.height()), s},
          {QPoint(field.left(), field.bottom() + 1 + kWordGap), s},
          {QPoint(middleX, field.bottom() + 1 + kWordGap), s},
          {QPoint(field.right() + 1 - s.width(), field.bottom() + 1 + kWordGap), s},
          {QPoint(field.left(), field.top() - kWordGap - s.height()), s},
          {QPoint(middleX, field.top() - kWordGap - s.height()), s},
          {QPoint(field.right() + 1 - s.width(), field.top() - kWordGap - s.height()), s},
      };
      for (const QRect& r : beside)
        if (clear(r, {fieldTaken, captionTaken})) return {r, own};
    }

    // In the caption's place, aligned as its text is.
    if (caption) {
      const QRect line = caption->geometry();
      const QRect text = ShownPart(caption).isEmpty() ? line : ShownPart(caption);
      const Qt::Alignment align = caption->alignment();
      for (const QFont& f : fonts) {
        const QSize s = WordSize(f, false);
        const int x = (align & Qt::AlignHCenter)  ? text.left() + (text.width() - s.width()) / 2
                      : (align & Qt::AlignRight) ? text.right() + 1 - s.width()
                                                 : text.left();
        // Nearest the field first, as near as a caption stands: above it,
        // the word's foot a pixel off the field's top; below it, its head a
        // pixel off the field's foot.
        const int nearField = line.bottom() < field.top()   ? field.top() - 1 - kWordCaptionGap - s.height() + 1
                              : line.top() > field.bottom() ? field.bottom() + 1 + kWordCaptionGap
                                                            : line.top() + (line.height() - s.height()) / 2;
        for (const int y : {nearField, line.top() + (line.height() - s.height()) / 2, line.bottom() + 1 - s.height(),
                            line.top()}) {
          const QRect r = inPlace(x, y, s);
          if (clear(r, {fieldTaken})) return {r, f, false, false, caption};
        }
      }
    }

    // Over the field's right end, in its room.
    for (const QFont& f : fonts)
      for (const bool twoLines : {false, true}) {
        const QSize s = WordSize(f, twoLines);
        const int middleY = field.top() + (field.height() - s.height()) / 2;
        for (const int x : {field.right() + 1 - s.width(), field.left() + (field.width() - s.width()) / 2})
          for (const int y : {middleY, field.top(), field.bottom() + 1 - s.height()}) {
            const QRect r = inPlace(x, y, s);
            if (r.intersects(field) && clear(r, {captionTaken})) return {r, f, twoLines, true};
          }
      }

    // No room anywhere: in the field, cut to it.
    const QSize s = WordSize(own, false);
    const int width = std::min(s.width(), field.width());
    return {QRect(field.right() + 1 - width, field.top(), width, field.height()), own, false, true};
  }

  // Whether the text of the field, as drawn from its left, reaches under
  // the word.
  bool TextReachesUnderWord() const {
    if (!note_ || !note_->isVisible()) return false;
    QStyleOptionFrame option;
    option.initFrom(edit_);
    option.lineWidth = edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_) : 0;
    const QRect contents =
        edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_).marginsRemoved(edit_->textMargins());
    // QLineEdit keeps two pixels between its contents' side and the text.
    const int right = std::min(contents.left() + 2 + QFontMetrics(edit_->font()).horizontalAdvance(edit_->displayText()),
                               contents.right());
    return edit_->x() + right >= note_->x();
  }

  // The caption hidden; a layout that holds it keeps its room, so that
  // nothing moves under the word.
  void HideCaption(QLabel* caption) const {
    hiddenCaption_ = caption;
    captionPolicy_ = caption->sizePolicy();
    QSizePolicy keep = captionPolicy_;
    keep.setRetainSizeWhenHidden(true);
    caption->setSizePolicy(keep);
    caption->installEventFilter(const_cast<TCodePageValidator*>(this));
    restoring_ = true;
    caption->hide();
    restoring_ = false;
  }
  // The caption back in its place, unless its field went with it.
  void RestoreCaption() const {
    QLabel* caption = hiddenCaption_;
    hiddenCaption_ = nullptr;
    if (!caption) return;
    if (caption->isHidden() && !edit_->isHidden()) {
      restoring_ = true;
      caption->show();
      restoring_ = false;
    }
    caption->setSizePolicy(captionPolicy_);
  }
  void Hide() const {
    if (note_) note_->hide();
    overField_ = false;
    RestoreCaption();
  }

  QLineEdit* edit_;
  std::function<bool(char32_t)> allowed_;
  bool whole_;
  int length_;
  int legible_ = LegiblePixels;
  // The text as it stood after the last change: what a change brought in
  // is told from it.
  mutable QString before_;
  QString shownText_;
  mutable QLabel* note_ = nullptr;
  mutable QPointer<QLabel> hiddenCaption_;
  mutable QSizePolicy captionPolicy_;
  mutable bool restoring_ = false;
  mutable bool overField_ = false;
  mutable bool refusing_ = false;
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

void SetRefusalWordLegible(QLineEdit* edit, int pixels) {
  if (auto* guard = dynamic_cast<TCodePageValidator*>(const_cast<QValidator*>(edit->validator())))
    guard->SetLegible(pixels);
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
