#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <limits>
#include <memory>

#include "platform/Canvas.h"
#include "platform/Fonts.h"

int PixelSizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

namespace {

// Every character that shows takes a pixel across at the least, so a text
// of more characters than this is wider than FarWider times the place at
// any size worth drawing.
qsizetype MostCharsFor(const QSize& place) { return static_cast<qsizetype>(FarWider) * std::max(place.width(), 1); }

// The first count UTF-16 units of text, a surrogate pair never split.
QString Leading(const QString& text, qsizetype count) {
  if (count < text.size() && count > 0 && text.at(count - 1).isHighSurrogate()) --count;
  return text.left(count);
}

// The largest pixel size below size in which fits holds, one at the least.
// Searched by halves; as hinting makes the widths of neighbouring sizes
// uneven, the sizes just above the first one found too large are tried too.
template <typename TFits>
int LargestFittingSize(int size, const TFits& fits) {
  int fitting = 1, tooLarge = size;  // fitting is assumed, tooLarge known
  while (tooLarge - fitting > 1) {
    const int middle = fitting + (tooLarge - fitting) / 2;
    if (fits(middle)) fitting = middle;
    else tooLarge = middle;
  }
  constexpr int kUneven = 2;
  for (int pixels = std::min(size - 1, tooLarge + kUneven); pixels > tooLarge; --pixels)
    if (fits(pixels)) return pixels;
  return fitting;
}

// What the fits found, remembered: the windows fit the same texts to the
// same places again and again (their fonts applied anew, the window size
// changed, every paint of a button), and a fit measures its text several
// times. A question holds all that a fit reads: the font as asked for and
// the families its family stands for, the text and the place. Forgotten
// when the font database changes; one memory a thread.
struct TFitQuestion {
  char Kind;  // 'l' one line, 'w' broken into lines
  QFont Font;
  QStringList Substitutes;
  QString Text;
  QSize Place;
  bool operator==(const TFitQuestion&) const = default;
};
size_t qHash(const TFitQuestion& q, size_t seed = 0) {
  return qHashMulti(seed, q.Kind, q.Font, q.Text, q.Place.width(), q.Place.height());
}

constexpr int kAsIs = 0;  // the font fitted as it was
std::atomic<int> fontsGeneration{0};

QHash<TFitQuestion, int>& FitMemo() {
  static std::once_flag watching;
  std::call_once(watching, [] {
    if (qGuiApp) QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ++fontsGeneration; });
  });
  thread_local QHash<TFitQuestion, int> memo;
  thread_local int generation = 0;
  if (generation != fontsGeneration.load() || memo.size() > 8192) {
    memo.clear();
    generation = fontsGeneration.load();
  }
  return memo;
}

// font as fitted: itself (kAsIs), or at pixels.
QFont Fitted(const QFont& font, int pixels) {
  if (pixels == kAsIs) return font;
  QFont smaller = font;
  smaller.setPixelSize(pixels);
  return smaller;
}

// font fitted to place by fits (TextFits, WrappedTextFits: kind 'l' or 'w'):
// itself when text fits, else at the largest smaller size that fits; as
// found before when asked before.
QFont RememberedFit(char kind, bool (*fits)(const QFont&, const QString&, const QSize&), const QFont& font,
                    const QString& text, const QSize& place) {
  QHash<TFitQuestion, int>& memo = FitMemo();
  TFitQuestion question{kind, font, QFont::substitutes(font.family()), text, place};
  const auto found = memo.constFind(question);
  if (found != memo.constEnd()) return Fitted(font, *found);
  int pixels = kAsIs;
  if (!fits(font, text, place)) {
    QFont smaller = font;
    pixels = LargestFittingSize(PixelSizeOf(font), [&](int size) {
      smaller.setPixelSize(size);
      return fits(smaller, text, place);
    });
  }
  memo.insert(std::move(question), pixels);
  return Fitted(font, pixels);
}

}  // namespace

QSize TextExtent(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  if (text.isEmpty()) return {0, metrics.height()};
  // The ink can start left of the pen (a slanted or overhanging first
  // letter) and end past the advance (a bold last letter).
  const QRect ink = metrics.boundingRect(text);
  const int left = std::min(0, ink.left());
  const int right = std::max(metrics.horizontalAdvance(text), ink.right() + 1);
  return {right - left, std::max(metrics.height(), ink.height())};
}

bool TextFits(const QFont& font, const QString& text, const QSize& place) {
  const QSize extent = TextExtent(font, text);
  return extent.width() <= place.width() && extent.height() <= place.height();
}

QFont FitFont(const QFont& font, const QString& text, const QSize& place) {
  if (text.size() > MostCharsFor(place)) return Fitted(font, 1);
  return RememberedFit('l', TextFits, font, text, place);
}

QString ElideFarWider(const QFont& font, const QString& text, const QSize& place) {
  const QString head = Leading(text, MostCharsFor(place));
  if (head.size() == text.size() && TextExtent(font, text).width() <= FarWider * std::max(place.width(), 1))
    return text;
  return QFontMetrics(font).elidedText(head, Qt::ElideRight, place.width());
}

bool WrappedTextFits(const QFont& font, const QString& text, const QSize& place) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
    if (TextExtent(font, word).width() > place.width()) return false;
  const QRect lines = QFontMetrics(font).boundingRect(QRect(0, 0, place.width(), 1 << 20),
                                                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  return lines.width() <= place.width() && lines.height() <= place.height();
}

QFont FitWrappedFont(const QFont& font, const QString& text, const QSize& place) {
  // As on one line, but over the place's whole area.
  if (text.size() > MostCharsFor(place) * std::max(place.height(), 1)) return Fitted(font, 1);
  return RememberedFit('w', WrappedTextFits, font, text, place);
}

void FitCanvasFont(TCanvas& canvas, const QString& text, const QRect& place) {
  const QFont chosen = FitFont(canvas.Font.ToQFontFor(text), text, place.size());
  canvas.Font.Height = chosen.pixelSize();
  if (PictureTextFitObserver) PictureTextFitObserver({canvas.Image(), text, place, canvas.Font.ToQFontFor(text)});
}

QString FitCanvasText(TCanvas& canvas, const QString& text, const QRect& place, int legible) {
  const QFont font = canvas.Font.ToQFontFor(text);
  QString shown = ElideFarWider(font, text, place.size());
  // The smallest size worth cutting at: legible, or what the place's
  // height holds of the text's line.
  const int floor = std::min(
      legible, PixelSizeOf(FitFont(font, shown, QSize(std::numeric_limits<int>::max() / 2, place.height()))));
  if (floor > 1 && PixelSizeOf(font) >= floor && PixelSizeOf(FitFont(font, shown, place.size())) < floor) {
    QFont cut = font;
    cut.setPixelSize(floor);
    // Cut to the place's width by advances, then shorter while the ink
    // reaches further.
    const QFontMetrics metrics(cut);
    const QString whole = shown;
    for (int width = place.width(); width > 0 && !TextFits(cut, shown, place.size()); --width)
      shown = metrics.elidedText(whole, Qt::ElideRight, width);
    canvas.Font.Height = floor;
  }
  FitCanvasFont(canvas, shown, place);
  return shown;
}

void FitCanvasGroup(TCanvas& canvas, const std::vector<TGroupText>& texts, int legible) {
  QStringList all;
  for (const TGroupText& t : texts) all << t.Text;
  const QFont design = canvas.Font.ToQFont();
  const QFont font = FontWithLettersOf(design, all);
  if (font.family() != design.family()) canvas.Font.Name = font.family();
  int size = PixelSizeOf(font);
  int floor = std::min(legible, size);
  for (const TGroupText& t : texts) {
    if (t.Text.isEmpty()) continue;
    size = std::min(size, PixelSizeOf(FitFont(font, t.Text, t.Place.size())));
    // A place too low for the legible size's line sets the floor lower.
    floor = std::min(floor, PixelSizeOf(FitFont(font, t.Text, QSize(std::numeric_limits<int>::max() / 2,
                                                                       t.Place.height()))));
  }
  canvas.Font.Height = std::max(size, floor);
}

// ---- Controls ----------------------------------------------------------------------------

namespace {

constexpr const char* kDesignFont = "morvDesignFont";

// The control whose fitted font is being set: its font change is the fit's
// own, not a new design font.
const QWidget* fitting = nullptr;

// Fits a control again when it is resized or given another font.
class TFitKeeper : public QObject {
 public:
  explicit TFitKeeper(QWidget* control) : QObject(control) {
    setObjectName(QStringLiteral("morvFitKeeper"));
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FontChange && fitting != control) {
      control->setProperty(kDesignFont, control->font());
      FitControlText(control);
    } else if (event->type() == QEvent::Resize) {
      FitControlText(control);
    }
    return false;
  }
};

// The controls of a group, kept by each of them.
class TTextGroup : public QObject {
 public:
  TTextGroup(QWidget* control, std::shared_ptr<QList<QPointer<QWidget>>> members)
      : QObject(control), Members(std::move(members)) {
    setObjectName(QStringLiteral("morvTextGroup"));
  }
  std::shared_ptr<QList<QPointer<QWidget>>> Members;
};

TTextGroup* GroupOf(const QWidget* control) {
  return control->findChild<TTextGroup*>(QStringLiteral("morvTextGroup"), Qt::FindDirectChildrenOnly);
}

void Keep(QWidget* control) {
  if (!control->findChild<TFitKeeper*>(QStringLiteral("morvFitKeeper"), Qt::FindDirectChildrenOnly))
    new TFitKeeper(control);
}

QString ControlText(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

// The largest font in which every item of the list fits; an item with a
// picture has its text drawn after the picture and four pixels. A font
// list (every family installed, some with long names) in which its chosen
// family fits: its open list draws each family in its own face anyway.
QFont FitComboFont(const QComboBox* combo, const QFont& design, const QSize& place) {
  if (qobject_cast<const QFontComboBox*>(combo)) return FitFont(design, combo->currentText(), place);
  QFont chosen = design;
  for (int i = 0; i < combo->count(); ++i) {
    const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
    const QFont f = FitFont(design, combo->itemText(i), QSize(std::max(0, place.width() - icon), place.height()));
    if (PixelSizeOf(f) < PixelSizeOf(chosen)) chosen = f;
  }
  return chosen;
}
QFont FitListFont(const QListWidget* list, const QFont& design, const QSize& place) {
  QFont chosen = design;
  for (int i = 0; i < list->count(); ++i) {
    const QFont f = FitFont(design, list->item(i)->text(), place);
    if (PixelSizeOf(f) < PixelSizeOf(chosen)) chosen = f;
  }
  return chosen;
}

// The largest font in which the box's least and greatest values fit.
QFont FitSpinFont(const QSpinBox* spin, const QFont& design, const QSize& place) {
  QFont chosen = design;
  for (int value : {spin->minimum(), spin->maximum()}) {
    const QFont f = FitFont(design, spin->prefix() + QString::number(value) + spin->suffix(), place);
    if (PixelSizeOf(f) < PixelSizeOf(chosen)) chosen = f;
  }
  return chosen;
}

bool Wraps(const QLabel* label) { return label->wordWrap() || label->text().contains(QLatin1Char('\n')); }

}  // namespace

QFont DesignFont(const QWidget* control) {
  const QVariant design = control->property(kDesignFont);
  return design.isValid() ? design.value<QFont>() : control->font();
}

QRect ControlTextPlace(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
  }
  if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(control);
    option.text = ControlText(control);
    const bool radio = qobject_cast<const QRadioButton*>(control) != nullptr;
    return control->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                            &option, control);
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    // An item's picture is taken off its own item's room (FitComboFont).
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  }
  if (const auto* button = qobject_cast<const QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (const auto* list = qobject_cast<const QListWidget*>(control)) {
    // The items stand a focus frame's margin and a pixel in from either side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect inside = list->viewport()->geometry();
    return QRect(inside.left() + margin, inside.top(), std::max(0, inside.width() - 2 * margin), inside.height());
  }
  if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.frame = spin->hasFrame();
    option.subControls = QStyle::SC_SpinBoxEditField;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
  }
  if (const auto* own = dynamic_cast<const TOwnTextPlace*>(control)) return own->OwnTextPlace();
  if (qobject_cast<const QGroupBox*>(control)) {
    // The title runs along the top, a pixel in from either side.
    return control->rect().adjusted(1, 0, -1, 0);
  }
  return control->contentsRect();
}

namespace {

// The font in which control's text fits its place, from design.
QFont FittedFont(const QWidget* control, const QFont& design) {
  const QSize place = ControlTextPlace(control).size();
  const auto* combo = qobject_cast<const QComboBox*>(control);
  const auto* list = qobject_cast<const QListWidget*>(control);
  const auto* label = qobject_cast<const QLabel*>(control);
  const auto* spin = qobject_cast<const QSpinBox*>(control);
  return combo                   ? FitComboFont(combo, design, place)
         : spin                  ? FitSpinFont(spin, design, place)
         : list                  ? FitListFont(list, design, place)
         : label && Wraps(label) ? FitWrappedFont(design, label->text(), place)
                                 : FitFont(design, ControlText(control), place);
}

void SetFittedFont(QWidget* control, const QFont& chosen) {
  // The control's font holds what its parents add to the font it was given;
  // only what the fit sets counts. Setting an equal font again would repaint
  // the control, and a fit made while painting would paint for ever.
  if (control->testAttribute(Qt::WA_SetFont) && chosen.resolve(control->font()) == control->font()) return;
  const QWidget* outer = fitting;
  fitting = control;
  control->setFont(chosen);
  fitting = outer;
}

}  // namespace

void FitControlText(QWidget* control) {
  if (!control) return;
  if (!control->property(kDesignFont).isValid()) control->setProperty(kDesignFont, control->font());
  Keep(control);
  const TTextGroup* group = GroupOf(control);
  if (!group) {
    SetFittedFont(control, FittedFont(control, DesignFont(control)));
    return;
  }
  // The smallest of the members' fits, for every member. A copy: setting a
  // font may fit again.
  const QList<QPointer<QWidget>> members = *group->Members;
  QFont chosen = DesignFont(control);
  for (const QPointer<QWidget>& m : members) {
    if (!m) continue;
    const QFont fitted = FittedFont(m, DesignFont(m));
    if (PixelSizeOf(fitted) < PixelSizeOf(chosen)) chosen = fitted;
  }
  for (const QPointer<QWidget>& m : members) {
    if (!m) continue;
    QFont own = DesignFont(m);
    own.setPixelSize(PixelSizeOf(chosen));
    SetFittedFont(m, own);
  }
}

void SetGroupDesignFont(const QList<QWidget*>& controls, const QFont& font) {
  auto members = std::make_shared<QList<QPointer<QWidget>>>();
  for (QWidget* control : controls) {
    if (!control) continue;
    members->append(control);
    delete GroupOf(control);
    new TTextGroup(control, members);
    control->setProperty(kDesignFont, font);
  }
  if (!members->isEmpty()) FitControlText(members->front());
}

void SetDesignFont(QWidget* control, const QFont& font) {
  if (!control) return;
  control->setProperty(kDesignFont, font);
  FitControlText(control);
}
