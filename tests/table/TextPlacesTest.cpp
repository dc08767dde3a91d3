// Every text of every window built so far stays inside the place it is
// drawn in, in each language and at the smallest and the largest window
// size: the main window's menu screen and table (the buttons' captions with
// every caption a deal gives them, the bubbles with every text a deal puts
// in them, the panels, the score sheet, the message panel and the prompts),
// the calendar pictures beside the menu, the login dialog (local and network), the bidding dialog (bidding and
// contract), the conventions dialog on each tab, the "Attention" box and
// the help window's buttons; and the options dialog on each tab, the
// card-speed dialog, the score and record windows (statistics, game
// information, end of a cycle, top ten, history, world statistics) filled as
// a season of play fills them, the about box and the thanks form, and the
// online windows (passport, adverts, radio, chat board).
//
// A control's text is measured in the font that draws it (a control that
// fits its caption when it draws reports that font) and must lie inside its
// place there, as far as the control's frame and its parents leave it to
// be seen. A text written on a picture must lie inside the place its fit
// was made for, in the font that fit chose, and that place inside the
// picture. No text is drawn smaller than can be read (the main window's
// controls by a measure that grows with the window), and no control that
// shows something covers another.
//
// Texts read as one group keep one look: the items of a radio group, the
// boxes of one frame, the lines of the table's message panel, the rows of
// the top tens, the cells of the record windows' grids. They are drawn in
// one size and one family, a family that has all their letters (never a
// letter or a line left to a fallback font), and no item comes closer to
// another than a few pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ScreensFixture.h"
#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "base/Scaling.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "dialogs/AboutForm.h"
#include "dialogs/CalendarPictures.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/Help.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/ThankForm.h"
#include "dialogs/TopTenForm.h"
#include "online/AdvertForm.h"
#include "online/ChatBoard.h"
#include "netplay/FormWait.h"
#include "online/PassportDialog.h"
#include "online/RadioDialog.h"
#include "online/ResultSendForm.h"
#include "online/WorldStatsForm.h"
#include "online/WorldTopTenForm.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/GroupFrame.h"
#include "platform/Http.h"
#include "platform/RadioGroup.h"
#include "platform/TextFit.h"
#include "rules/StatFile.h"
#include "table/BiddingDialog.h"
#include "screens/MenuScreen.h"
#include "table/TableDecor.h"
#include "table/TableMessages.h"
#include "table/TablePanels.h"
#include "table/WindowTablePort.h"
#include "shell/WindowCommands.h"
#include "tests/support/FakeWebServer.h"
#include "ui/LinkMessage.h"
#include "ui/ZorCardsButton.h"
#include "tests/support/CardText.h"
#include "tests/support/DrawnFamilies.h"
#include "tests/support/RefusalWord.h"
#include "tests/support/TypeKeys.h"

namespace {

QString Q(const UText& text) { return QString::fromStdString(text); }
QString Text(const TWordEntry& entry) { return Q(LangText(entry)); }

std::string Show(const QRect& r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// What of a control is to be seen: its rectangle, cut by every parent up to
// its window (by a frame's inside where the parent is a captioned frame), in
// the control's own pixels.
QRect VisibleArea(const QWidget* control, const QWidget* window) {
  QRect area = control->rect();
  if (control == window) return area;
  for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
    QRect room = parent->rect();
    if (const auto* frame = qobject_cast<const TGroupFrame*>(parent)) room = frame->InnerArea();
    area &= QRect(control->mapFrom(parent, room.topLeft()), room.size());
    if (parent == window) break;
  }
  return area;
}

// One text written on a picture, or one fit made for a picture.
struct TPictureWrite {
  size_t Order;
  const QImage* Picture;
  QPoint At;
  QString Text;
  QFont Font;
  QImage Beneath;  // what the picture shows under the text's cell as it is written
};
struct TPictureFit {
  size_t Order;
  TPictureTextFit Fit;
  QSize PictureSize;
};

// At least as many texts as the walk below shows: controls (the table's
// two buttons with each caption, the menu, the four dialogs) and picture
// texts (bubbles, panels, the score sheet, the message panel, the prompts).
constexpr int kControlTextsWalked = 230;
constexpr int kPictureTextsWalked = 160;
// The same for the options dialog's six tabs, the card-speed dialog and the
// record windows: their controls, and the grids' cells, the scrolls' lines
// and the top ten's rows written on pictures.
constexpr int kLaterControlTextsWalked = 200;
constexpr int kLaterPictureTextsWalked = 120;

// The smallest text that can be read, about 8 points on a screen of 96
// dots an inch, in the smallest window; it grows as the window does.
constexpr int kLegiblePixels = LegiblePixels;

// Two items of one group nearer than this (their marks and their letters'
// ink) run into each other.
constexpr int kItemsApart = 3;

// A button's letters keep this many clear pixels from its focus contour's
// sides, and one from its top and bottom lines.
constexpr int kCaptionClear = TZorCardsButton::CaptionMargin;
constexpr int kCaptionClearUp = 1;

// The least contrast of a text with its ground (the ratio of their relative
// luminances, each plus 0.05): what large or bold text and a control's parts
// need to be told from their ground.
constexpr double kLeastContrast = 3.0;

// What an item of a group draws, in its window's (or picture's) pixels.
struct TGroupItem {
  std::string Name;
  QString Text;
  QFont Font;
  QRect Drawn;
};

class TextPlaces : public ScreensTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    PictureTextFitObserver = [this](const TPictureTextFit& f) {
      fits_.push_back({order_++, f, f.Picture ? f.Picture->size() : QSize()});
    };
    CanvasTextObserver = [this](const QImage* picture, const QRect& cell, const QString& text, const QFont& font) {
      writes_.push_back({order_++, picture, cell.topLeft(), text, font, picture ? picture->copy(cell) : QImage()});
    };
  }
  void TearDown() override {
    PictureTextFitObserver = nullptr;
    CanvasTextObserver = nullptr;
    delete FormTorg;
    FormTorg = nullptr;
    delete FormConv;
    FormConv = nullptr;
    // The later windows go before the main window they may belong to.
    for (QWidget** window : {reinterpret_cast<QWidget**>(&FormOptions), reinterpret_cast<QWidget**>(&FormSpeed),
                             reinterpret_cast<QWidget**>(&FormStat), reinterpret_cast<QWidget**>(&FormCount),
                             reinterpret_cast<QWidget**>(&FormEndGame), reinterpret_cast<QWidget**>(&FormTopTen),
                             reinterpret_cast<QWidget**>(&FHistory), reinterpret_cast<QWidget**>(&FormAbout),
                             reinterpret_cast<QWidget**>(&FStat), reinterpret_cast<QWidget**>(&FormWait)}) {
      delete *window;
      *window = nullptr;
    }
    HistoryClock = nullptr;
    BuildCalendarPictures = nullptr;
    CalendarTodayHook = nullptr;
    NetGame = 0;
    LangIndex = 0;
    ScreensTest::TearDown();
  }

  std::string Where(const QWidget* window, const QWidget* control) const {
    std::ostringstream s;
    s << "[lang " << static_cast<int>(LangIndex) << ", size " << static_cast<int>(WindowSize) << "] "
      << window->objectName().toStdString() << "/" << control->objectName().toStdString() << " ("
      << control->metaObject()->className() << ")";
    return s.str();
  }

  // Every letter of a text drawn by the one family of its font: none taken
  // from a fallback font, which would mix two looks in one text.
  void CheckLetters(const std::string& where, const QString& text, const QFont& font) {
    // The font's own face, without the fallbacks Qt would draw with.
    const QRawFont face = QRawFont::fromFont(font);
    for (const char32_t c : text.toUcs4()) {
      if (QChar::isSpace(c) || !QChar::isPrint(c) || face.supportsCharacter(c)) continue;
      faults_.push_back(where + " \"" + text.toStdString() + "\": " + QFontInfo(font).family().toStdString() +
                        " has no \"" + QString::fromUcs4(&c, 1).toStdString() + "\"");
      return;
    }
  }

  // A text no smaller than can be read: a fit that shrinks a text below
  // this is as much a fault as a text cut off.
  void CheckLegible(const std::string& where, const QString& text, const QFont& font) {
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (pixels >= legiblePixels_) return;
    faults_.push_back(where + " \"" + text.toStdString() + "\" is drawn in " + std::to_string(pixels) +
                      "px, below the " + std::to_string(legiblePixels_) + "px that can be read");
  }

  // A text of font aligned in place: it must lie inside place and be seen
  // whole.
  void CheckText(const std::string& where, const QString& text, const QFont& font, const QRect& place,
                 Qt::Alignment alignment, const QRect& visible, QSize extra = QSize()) {
    if (text.isEmpty()) return;
    ++textsChecked_;
    CheckLetters(where, text, font);
    CheckLegible(where, text, font);
    const QSize extent = TextExtent(font, text) + extra;
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment, extent, place);
    if (place.contains(box) && visible.contains(box)) return;
    faults_.push_back(where + " \"" + text.toStdString() + "\" in " + font.family().toStdString() + " " +
                      std::to_string(font.pixelSize()) + "px takes " + Show(box) + ", its place " + Show(place) +
                      ", seen " + Show(visible));
  }

  // The text of a control of one of the kinds that show one, or none.
  static QString ShownText(const QWidget* c) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) return b->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(c)) return frame->title();
    if (const auto* list = qobject_cast<const QListWidget*>(c))
      return list->count() > 0 ? list->item(0)->text() : QString();
    if (const auto* label = qobject_cast<const QLabel*>(c)) return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(c))
      return combo->count() > 0 ? combo->itemText(0) : QString();
    return {};
  }

  // One control now, by its kind.
  void CheckControl(const QWidget* window, const QWidget* c) {
    if (!c->isVisibleTo(window) && c != window) return;
    const std::string where = Where(window, c);
    const QRect visible = VisibleArea(c, window);
    // Every control lies wholly inside its window.
    if (c != window) {
      const QRect inWindow(c->mapTo(window, QPoint(0, 0)), c->size());
      if (!window->rect().contains(inWindow))
        faults_.push_back(where + " \"" + ShownText(c).toStdString() + "\" lies outside its window: " + Show(inWindow) +
                          ", the window " + Show(window->rect()));
    }
    // A control that shows a text is seen whole, frame and all.
    if (c != window && !ShownText(c).isEmpty() && visible != c->rect())
      faults_.push_back(where + " \"" + ShownText(c).toStdString() + "\" is cut by what holds it: " + Show(c->rect()) +
                        " seen " + Show(visible));
    const Qt::Alignment leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* b = qobject_cast<const TZorCardsButton*>(c)) {
      // Centred in the whole face (or beside the glyph), it must keep to the
      // body between the end caps.
      if (b->text().isEmpty()) return;
      ++textsChecked_;
      const QFont font = b->CaptionFont();
      CheckLetters(where, b->text(), font);
      CheckLegible(where, b->text(), font);
      const QSize extent = TextExtent(font, b->text());
      const QRect box = b->Margin == -1 ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, extent, b->rect())
                                        : QStyle::alignedRect(Qt::LeftToRight, leftMiddle, extent, b->CaptionPlace());
      if (!b->CaptionPlace().contains(box) || !visible.contains(box))
        faults_.push_back(where + " \"" + b->text().toStdString() + "\" in " + std::to_string(font.pixelSize()) +
                          "px takes " + Show(box) + ", its place " + Show(b->CaptionPlace()) + ", seen " +
                          Show(visible));
      // Its letters keep a margin clear of the focus contour's lines.
      const QRect clear = b->ContourRect().adjusted(1 + kCaptionClear, 1 + kCaptionClearUp, -1 - kCaptionClear,
                                                    -1 - kCaptionClearUp);
      const QRect ink = Ink(font, b->text(), box.topLeft());
      if (!clear.contains(ink))
        faults_.push_back(where + " \"" + b->text().toStdString() + "\" in " + std::to_string(font.pixelSize()) +
                          "px has its ink at " + Show(ink) + ", nearer than a margin to the contour " +
                          Show(b->ContourRect()));
      return;
    }
    if (const auto* b = qobject_cast<const TBidButton*>(c)) {
      QStyleOptionButton option;
      option.initFrom(b);
      const QRect face = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
      // The caption with its picture two pixels to its right, centred.
      const QSize picture = b->Glyph.isNull() ? QSize() : QSize(b->Glyph.width() + 2, 0);
      CheckText(where, b->text(), b->CaptionFont(), face, Qt::AlignCenter, visible & b->rect(), picture);
      return;
    }
    if (const auto* frame = qobject_cast<const TGroupFrame*>(c)) {
      // The caption on the top line, from its top, clear of the controls
      // the frame holds.
      const QRect place = frame->CaptionPlace();
      const QRect box(place.topLeft(), TextExtent(frame->font(), frame->title()));
      CheckText(where, frame->title(), frame->font(), place, Qt::AlignLeft | Qt::AlignTop, visible);
      for (const QObject* child : frame->children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisibleTo(window) &&
            static_cast<const QWidget*>(child)->geometry().intersects(box) && !frame->title().isEmpty())
          faults_.push_back(where + " caption \"" + frame->title().toStdString() + "\" runs into " +
                            child->objectName().toStdString());
      return;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(c)) {
      // A plain group box: its title from where the style puts it, along
      // the top, clear of the box's right side.
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
      const QRect place(label.left(), label.top(), box->width() - 1 - label.left(), label.height());
      CheckText(where, box->title(), box->font(), place, Qt::AlignLeft | Qt::AlignVCenter, visible);
      return;
    }
    if (const auto* list = qobject_cast<const QListWidget*>(c)) {
      // Every item across the list's inside, beside the item's margins.
      const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
      const QRect inside = list->viewport()->rect();
      for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        const QRect place(inside.left() + margin, row.top(), inside.width() - 2 * margin, row.height());
        const QRect seen(list->viewport()->mapTo(list, QPoint(0, 0)), inside.size());
        CheckText(where + " item " + std::to_string(i), list->item(i)->text(), list->font(),
                  place.translated(seen.topLeft()), Qt::AlignLeft | Qt::AlignVCenter,
                  visible & seen.adjusted(0, -(1 << 20), 0, 1 << 20));
      }
      return;
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(c)) {
      // Its widest value in its edit field.
      QStyleOptionSpinBox option;
      option.initFrom(spin);
      option.frame = spin->hasFrame();
      option.subControls = QStyle::SC_SpinBoxEditField;
      const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
      for (int value : {spin->minimum(), spin->maximum()})
        CheckText(where, spin->prefix() + QString::number(value) + spin->suffix(), spin->font(), field,
                  Qt::AlignLeft | Qt::AlignVCenter, visible);
      return;
    }
    if (const auto* label = qobject_cast<const QLabel*>(c)) {
      if (label->textFormat() == Qt::RichText) return;
      const int m = label->margin();
      const QRect place = label->contentsRect().adjusted(m, m, -m, -m);
      if (label->wordWrap() || label->text().contains(QLatin1Char('\n'))) {
        // Broken into lines at its blanks: every word within the width, the
        // lines within the height.
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
          CheckText(where + " word", word, label->font(), QRect(place.topLeft(), QSize(place.width(), 1 << 20)),
                    Qt::AlignLeft | Qt::AlignTop, visible);
        const QRect lines = QFontMetrics(label->font())
                                .boundingRect(place, static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                                              label->text());
        ++textsChecked_;
        if (!place.contains(lines) || !visible.contains(lines))
          faults_.push_back(where + " \"" + label->text().toStdString() + "\" in its lines takes " + Show(lines) +
                            ", its place " + Show(place) + ", seen " + Show(visible));
        return;
      }
      CheckText(where, label->text(), label->font(), place, label->alignment(), visible);
      return;
    }
    if (qobject_cast<const QRadioButton*>(c) || qobject_cast<const QCheckBox*>(c)) {
      const auto* b = static_cast<const QAbstractButton*>(c);
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      const auto element =
          qobject_cast<const QRadioButton*>(c) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
      CheckText(where, b->text(), b->font(), b->style()->subElementRect(element, &option, b), leftMiddle, visible);
      return;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(c)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.frame = combo->hasFrame();
      const QRect field =
          combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      // An item's picture stands before its text, four pixels apart.
      for (int i = 0; i < combo->count(); ++i) {
        const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
        CheckText(where + " item " + std::to_string(i), combo->itemText(i), combo->font(),
                  field.adjusted(icon, 0, 0, 0), leftMiddle, visible);
      }
      return;
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(c)) {
      for (int i = 0; i < bar->count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(i);
        option.text = bar->tabText(i);
        option.shape = bar->shape();
        const QRect field = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        CheckText(where + " tab " + std::to_string(i), bar->tabText(i), bar->font(), field, Qt::AlignCenter,
                  visible & bar->tabRect(i));
      }
      return;
    }
    if (const auto* b = qobject_cast<const QPushButton*>(c)) {
      QStyleOptionButton option;
      option.initFrom(b);
      CheckText(where, b->text(), b->font(), b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b),
                Qt::AlignCenter, visible);
      return;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(c)) {
      // What is typed (a peer's name, a chat line) in a family that has its
      // letters, its line within the edit's height (an edit scrolls what is
      // longer than it).
      if (edit->text().isEmpty()) return;
      ++textsChecked_;
      CheckLetters(where, edit->text(), edit->font());
      CheckLegible(where, edit->text(), edit->font());
      // The edit centres its font's line in its field (as QLineEdit
      // paints): the letters' ink must stay inside the field.
      QStyleOptionFrame option;
      option.initFrom(edit);
      option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
      const QRect field = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit) & visible;
      const QFontMetrics metrics(edit->font());
      const int baseline = field.top() + (field.height() - metrics.height() + 1) / 2 + metrics.ascent();
      const QRect ink = metrics.tightBoundingRect(edit->text());
      if (baseline + ink.top() < field.top() || baseline + ink.bottom() > field.bottom())
        faults_.push_back(where + " \"" + edit->text().toStdString() + "\" has ink from " +
                          std::to_string(baseline + ink.top()) + " to " + std::to_string(baseline + ink.bottom()) +
                          ", its field " + Show(field));
    }
  }

  // The ink of text drawn in font with its line's top-left corner at
  // topLeft.
  static QRect Ink(const QFont& font, const QString& text, const QPoint& topLeft) {
    const QFontMetrics metrics(font);
    return metrics.tightBoundingRect(text).translated(topLeft.x(), topLeft.y() + metrics.ascent());
  }

  // One group: every item in one size (where oneSize) and one family, which
  // draws all of its letters, and (where apart) no two items nearer than
  // kItemsApart.
  void CheckGroup(const std::string& where, const std::vector<TGroupItem>& items, bool apart = true,
                  bool oneSize = true) {
    if (items.size() < 2) return;
    ++groupsChecked_;
    const auto sizeOf = [](const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); };
    QSet<QString> families;
    for (const TGroupItem& item : items) {
      const QSet<QString> drawn = DrawnFamilies(item.Font, item.Text);
      families.unite(drawn);
      if (drawn.size() > 1)
        faults_.push_back(where + " \"" + item.Text.toStdString() + "\" is drawn letter by letter in " +
                          QStringList(drawn.begin(), drawn.end()).join(QLatin1Char(',')).toStdString());
      if (oneSize && sizeOf(item.Font) != sizeOf(items.front().Font))
        faults_.push_back(where + " \"" + item.Text.toStdString() + "\" is drawn in " +
                          std::to_string(sizeOf(item.Font)) + "px, \"" + items.front().Text.toStdString() +
                          "\" of the same group in " + std::to_string(sizeOf(items.front().Font)) + "px");
    }
    if (families.size() > 1)
      faults_.push_back(where + " is drawn in " + std::to_string(families.size()) + " families: " +
                        QStringList(families.begin(), families.end()).join(QLatin1Char(',')).toStdString());
    if (!apart) return;
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t k = i + 1; k < items.size(); ++k) {
        const QRect& a = items[i].Drawn;
        const QRect& b = items[k].Drawn;
        const int dx = std::max(b.left() - a.right() - 1, a.left() - b.right() - 1);
        const int dy = std::max(b.top() - a.bottom() - 1, a.top() - b.bottom() - 1);
        if (dx >= kItemsApart || dy >= kItemsApart) continue;
        faults_.push_back(where + " \"" + items[i].Text.toStdString() + "\" " + Show(a) + " and \"" +
                          items[k].Text.toStdString() + "\" " + Show(b) + " are " + std::to_string(std::max(dx, dy)) +
                          "px apart");
      }
  }

  // The bidding dialog's captions, its digits and words, are read as one
  // group: one family, in the two sizes of its buttons.
  void CheckBidCaptions() {
    std::vector<TGroupItem> items;
    for (int code = 0; code <= 26; ++code) {
      const TBidButton* b = FormTorg->BitBtn(code);
      items.push_back({b->objectName().toStdString(), b->text(), b->CaptionFont(), b->geometry()});
    }
    std::ostringstream where;
    where << "[lang " << static_cast<int>(LangIndex) << ", size " << static_cast<int>(WindowSize)
          << "] FormTorg captions";
    CheckGroup(where.str(), items, false, false);
  }

  // The radio items and check boxes that share a parent are read as one
  // group.
  void CheckControlGroups(const QWidget* window) {
    std::map<std::pair<const QWidget*, bool>, std::vector<TGroupItem>> groups;
    for (const QWidget* c : window->findChildren<QWidget*>()) {
      const bool radio = qobject_cast<const QRadioButton*>(c) != nullptr;
      if ((!radio && !qobject_cast<const QCheckBox*>(c)) || !c->isVisibleTo(window)) continue;
      const auto* b = static_cast<const QAbstractButton*>(c);
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      const QRect mark =
          b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b);
      const QRect contents =
          b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
      const QRect line = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                             TextExtent(b->font(), b->text()), contents);
      const QRect drawn = b->text().isEmpty() ? mark : mark | Ink(b->font(), b->text(), line.topLeft());
      groups[{c->parentWidget(), radio}].push_back(
          {c->objectName().toStdString(), b->text(), b->font(), QRect(c->mapTo(window, drawn.topLeft()), drawn.size())});
    }
    for (const auto& [key, items] : groups) {
      std::ostringstream where;
      where << "[lang " << static_cast<int>(LangIndex) << ", size " << static_cast<int>(WindowSize) << "] "
            << window->objectName().toStdString() << "/" << key.first->objectName().toStdString()
            << (key.second ? " radio items" : " check boxes");
      CheckGroup(where.str(), items);
    }
  }

  // The size a control draws its text in: a card button and a bid button
  // their caption's fit, any other control its font.
  static int DrawnSize(const QWidget* c) {
    QFont font = c->font();
    if (const auto* b = qobject_cast<const TZorCardsButton*>(c)) font = b->CaptionFont();
    if (const auto* b = qobject_cast<const TBidButton*>(c)) font = b->CaptionFont();
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  }

  // Controls of one kind standing together (buttons and lists of one class
  // and one design font in one holder; card buttons of one height) are
  // drawn in one size.
  void CheckKinds(const QWidget* window) {
    std::map<std::tuple<const QWidget*, std::string, QString, int>, std::vector<const QWidget*>> kinds;
    for (const QWidget* c : window->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(window) || ShownText(c).isEmpty()) continue;
      const bool button = qobject_cast<const QPushButton*>(c) != nullptr;
      const bool list = qobject_cast<const QComboBox*>(c) != nullptr && !qobject_cast<const QFontComboBox*>(c);
      if (!button && !list) continue;
      kinds[{c->parentWidget(), c->metaObject()->className(), DesignFont(c).toString(),
             qobject_cast<const TZorCardsButton*>(c) ? c->height() : 0}]
          .push_back(c);
    }
    for (const auto& [key, controls] : kinds) {
      if (controls.size() < 2) continue;
      ++kindsChecked_;
      for (const QWidget* c : controls)
        if (DrawnSize(c) != DrawnSize(controls.front()))
          faults_.push_back(Where(window, c) + " \"" + ShownText(c).toStdString() + "\" is drawn in " +
                            std::to_string(DrawnSize(c)) + "px, " + controls.front()->objectName().toStdString() +
                            " beside it in " + std::to_string(DrawnSize(controls.front())) + "px");
    }
  }

  // The relative luminance of a colour and the contrast of two.
  static double Luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  }
  static double Contrast(const QColor& a, const QColor& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
  }

  // The least contrast of a text's colour with what lies beneath it, as
  // drawn: the pixels of box where drawn differs from bare (the same without
  // the text) are its ink; its colour is that of the ink's pixel that
  // stands out most from its ground (one the letters cover whole), held
  // against the ground under every pixel of ink. -1 when there is no ink.
  static double LeastInkContrast(const QImage& drawn, const QImage& bare, const QRect& box) {
    std::vector<QPoint> ink;
    QColor pen;
    double most = -1;
    const QRect area = box & drawn.rect() & bare.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor here = drawn.pixelColor(x, y), under = bare.pixelColor(x, y);
        if (here == under) continue;
        ink.emplace_back(x, y);
        if (const double c = Contrast(here, under); c > most) most = c, pen = here;
      }
    if (ink.empty()) return -1;
    double least = most;
    for (const QPoint& at : ink) least = std::min(least, Contrast(pen, bare.pixelColor(at)));
    return least;
  }
  void CheckInk(const std::string& what, const QImage& drawn, const QImage& bare, const QRect& box) {
    ++inkChecked_;
    const double least = LeastInkContrast(drawn, bare, box);
    if (least < 0)
      faults_.push_back(what + " shows no letters");
    else if (least < kLeastContrast)
      faults_.push_back(what + " has a contrast of " + std::to_string(least) + " with what lies beneath it, below " +
                        std::to_string(kLeastContrast));
  }

  // A disabled glossy button's caption, as it is drawn over the button's
  // face (which the caption crosses from its gloss to its dark rows).
  void CheckDisabledCaption(const QWidget* window, const TZorCardsButton* shown) {
    auto* button = const_cast<TZorCardsButton*>(shown);
    const QColor ground = button->parentWidget()->palette().color(QPalette::Window);
    const QString text = button->text();
    const QImage drawn = button->Render(ground);
    button->setText(QString());
    const QImage bare = button->Render(ground);
    button->setText(text);
    ++disabledCaptionsChecked_;
    CheckInk(Where(window, button) + " disabled caption \"" + text.toStdString() + "\"", drawn, bare, drawn.rect());
  }

  // A push button's caption as the style draws it on the button's face,
  // enabled or not, and a bid's suit picture beside it: each measured with
  // the other left out, on the ground the button stands on.
  void CheckPushButton(const QWidget* window, const QPushButton* shown) {
    auto* button = const_cast<QPushButton*>(shown);
    auto* bid = qobject_cast<TBidButton*>(button);
    const QColor ground = button->parentWidget()->palette().color(QPalette::Window);
    const auto render = [button, &ground] {
      QImage image(button->size(), QImage::Format_ARGB32);
      image.fill(ground);
      button->render(&image);
      return image;
    };
    const QString text = button->text();
    const QIcon icon = button->icon();
    const QImage glyph = bid ? bid->Glyph : QImage();
    const std::string where = Where(window, button) + (button->isEnabled() ? "" : " disabled");
    button->setIcon(QIcon());
    if (bid) bid->Glyph = QImage();
    const QImage drawn = render();
    button->setText(QString());
    const QImage bare = render();
    ++pushCaptionsChecked_;
    disabledPushCaptionsChecked_ += button->isEnabled() ? 0 : 1;
    CheckInk(where + " caption \"" + text.toStdString() + "\"", drawn, bare, drawn.rect());
    if (!glyph.isNull()) {
      bid->Glyph = glyph;
      ++suitPicturesChecked_;
      CheckInk(where + " suit picture of \"" + text.toStdString() + "\"", render(), bare, bare.rect());
    }
    button->setText(text);
    button->setIcon(icon);
  }

  // The word a code-page field says as it refuses a character typed into
  // it: beside the field, over no other control, read as any label is read,
  // hiding nothing its window draws but its own field, and gone with the
  // focus.
  void CheckRefusalWord(QLineEdit* edit) {
    QWidget* window = edit->window();
    const QString before = edit->text();
    // Room for one more character, as the field's longest text leaves none.
    edit->setText(before.left(edit->maxLength() - 1));
    edit->setFocus();
    TypeKeys(edit, QStringLiteral("\u00F6"));
    ++refusalWordsChecked_;
    legiblePixels_ = window == form.get() ? Scale(kLegiblePixels) : kLegiblePixels;
    if (const std::string stands = WhereTheWordStands(edit, legiblePixels_); !stands.empty())
      faults_.push_back(Where(window, edit) + " refusing a character: " + stands);
    if (const QLabel* note = CodePageNote(edit); note && note->isVisibleTo(window)) CheckControl(window, note);
    if (const std::string hides = WhatTheWordHides(edit); !hides.empty())
      faults_.push_back(Where(window, edit) + " refusing a character: " + hides);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &out);
    if (const QLabel* note = CodePageNote(edit); note && note->isVisibleTo(window))
      faults_.push_back(Where(window, edit) + " keeps its refusal word after the focus left it");
    edit->setText(before);
  }

  // The main window's pop-up menu, open, with its game's items disabled as
  // they are on the menu screen: every item readable, the disabled ones too.
  void CheckPopupMenu() {
    QMenu* menu = form->PopupMenu1;
    for (QAction* item : {form->Quit, form->GenCount, form->ChangeName, form->MConv}) item->setEnabled(false);
    CaptionPopupMenu();
    menu->popup(form->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(nullptr);
    const QImage drawn = menu->grab().toImage();
    for (QAction* item : menu->actions()) {
      if (item->text().isEmpty()) continue;
      const QRect place = menu->actionGeometry(item);
      // The ground of each row is what the item shows at its left edge.
      QImage bare = drawn.copy();
      for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) bare.setPixelColor(x, y, drawn.pixelColor(place.left() + 1, y));
      menusChecked_ += item->isEnabled() ? 0 : 1;
      CheckInk("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) + "] pop-up menu item \"" +
                   item->text().toStdString() + "\"" + (item->isEnabled() ? "" : " (disabled)"),
               drawn, bare, place);
    }
    menu->close();
  }

  // Every text of a control readable against the ground the style draws it
  // on, enabled or not.
  void CheckContrast(const QWidget* window) {
    for (const QWidget* c : window->findChildren<QWidget*>()) {
      const auto* edit = qobject_cast<const QLineEdit*>(c);
      const QString shown = edit ? edit->text() : ShownText(c);
      if (!c->isVisibleTo(window) || shown.isEmpty()) continue;
      if (const auto* glossy = qobject_cast<const TZorCardsButton*>(c)) {
        if (!glossy->isEnabled()) CheckDisabledCaption(window, glossy);
        continue;
      }
      if (const auto* button = qobject_cast<const QPushButton*>(c)) {
        CheckPushButton(window, button);
        continue;
      }
      const QPalette::ColorGroup group = c->isEnabled() ? QPalette::Active : QPalette::Disabled;
      QPalette::ColorRole text = QPalette::WindowText, ground = QPalette::Window;
      if (qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QLineEdit*>(c))
        text = QPalette::Text, ground = QPalette::Base;
      if (qobject_cast<const QComboBox*>(c)) text = QPalette::ButtonText, ground = QPalette::Button;
      // A label without a ground of its own stands on its holder's.
      const QWidget* holder = c;
      if (qobject_cast<const QLabel*>(c) && !c->autoFillBackground() && c->parentWidget()) holder = c->parentWidget();
      const QColor ink = c->palette().color(group, text);
      const QColor under = holder->palette().color(holder->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                   holder == c ? ground : QPalette::Window);
      ++contrastsChecked_;
      const double contrast = Contrast(ink, under);
      if (contrast < kLeastContrast)
        faults_.push_back(Where(window, c) + " \"" + shown.toStdString() + "\" in " +
                          ink.name().toStdString() + " on " + under.name().toStdString() + " has a contrast of " +
                          std::to_string(contrast) + ", below " + std::to_string(kLeastContrast));
    }
  }

  // The texts written on pictures since writes_[from] that pass keep, as
  // one group (on one picture: apart, too). The walk draws each group once
  // before it looks.
  void CheckPictureGroup(const std::string& name, size_t from, const std::function<bool(const TPictureWrite&)>& keep,
                         bool apart) {
    std::vector<TGroupItem> items;
    for (size_t i = from; i < writes_.size(); ++i) {
      const TPictureWrite& w = writes_[i];
      if (!keep(w) || w.Text.isEmpty()) continue;
      items.push_back({"", w.Text, w.Font, Ink(w.Font, w.Text, w.At)});
      // The main window's pictures are held to the legible size here: a
      // group's lines are the table's messages.
      CheckLegible("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) + "] " + name, w.Text,
                   w.Font);
    }
    EXPECT_GE(items.size(), 2u) << name;
    CheckGroup("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) + "] " + name, items,
               apart);
  }
  void CheckPictureGroup(const std::string& name, size_t from, const QImage* picture) {
    CheckPictureGroup(name, from, [picture](const TPictureWrite& w) { return w.Picture == picture; }, true);
  }

  // Whether a control shows something of its own that another control
  // must leave in view: a text, a frame, a field or a list. A picture may
  // carry controls over it.
  static bool Shows(const QWidget* c) {
    if (qobject_cast<const QLabel*>(c)) return !static_cast<const QLabel*>(c)->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QGroupBox*>(c) ||
           qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c) ||
           qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractItemView*>(c) ||
           qobject_cast<const QTabWidget*>(c);
  }

  // What a control draws, in its own pixels: a label its text, a radio
  // item or check box its mark and its text, any other control the whole of
  // it.
  static QRect DrawnArea(const QWidget* c) {
    if (const auto* label = qobject_cast<const QLabel*>(c)) {
      const int m = label->margin();
      const QRect place = label->contentsRect().adjusted(m, m, -m, -m);
      if (label->wordWrap() || label->text().contains(QLatin1Char('\n')))
        return QFontMetrics(label->font())
            .boundingRect(place, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
      return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), TextExtent(label->font(), label->text()), place);
    }
    if (qobject_cast<const QRadioButton*>(c) || qobject_cast<const QCheckBox*>(c)) {
      const auto* b = static_cast<const QAbstractButton*>(c);
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      const bool radio = qobject_cast<const QRadioButton*>(c) != nullptr;
      const QRect mark =
          b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b);
      const QRect contents =
          b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
      if (b->text().isEmpty()) return mark;
      return mark | QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                        TextExtent(b->font(), b->text()), contents);
    }
    return c->rect();
  }

  // No control that shows something covers, or is covered by, another one
  // that is neither inside it nor holds it.
  void CheckCovers(const QWidget* window) {
    std::vector<std::pair<const QWidget*, QRect>> shown;
    for (const QWidget* c : window->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(window) || !Shows(c)) continue;
      const QRect area = VisibleArea(c, window) & DrawnArea(c);
      if (area.isEmpty()) continue;
      shown.emplace_back(c, QRect(c->mapTo(window, area.topLeft()), area.size()));
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t k = i + 1; k < shown.size(); ++k) {
        const auto& [a, areaA] = shown[i];
        const auto& [b, areaB] = shown[k];
        if (a->isAncestorOf(b) || b->isAncestorOf(a) || !areaA.intersects(areaB)) continue;
        // A title drawn over its own shadow.
        if (qobject_cast<const QLabel*>(a) && qobject_cast<const QLabel*>(b) && ShownText(a) == ShownText(b)) continue;
        faults_.push_back(Where(window, a) + " " + Show(areaA) + " and " + b->objectName().toStdString() + " (" +
                          b->metaObject()->className() + ") " + Show(areaB) + " cover each other");
      }
  }

  // A modal dialog offers no minimising or maximising on its title bar.
  // The window manager is offered what the flags name (as Qt's X11 platform
  // tells it): a plain top-level window gets every button, and a window
  // that names none of minimise, maximise and close gets every function.
  void CheckDialogFrame(const QWidget* window) {
    const Qt::WindowFlags f = window->windowFlags();
    const bool plainWindow = (f & Qt::WindowType_Mask) == Qt::Window && !(f & Qt::CustomizeWindowHint);
    const bool namesNone =
        !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    ++dialogFramesChecked_;
    if (plainWindow || namesNone || (f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
      faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) + "] " +
                        window->objectName().toStdString() + " offers minimising or maximising (flags 0x" +
                        QString::number(static_cast<int>(f), 16).toStdString() + ")");
  }

  // Every control of a window as it stands. The main window's texts grow
  // with the window size; the other windows keep theirs.
  void CheckWindow(const QWidget* window) {
    // Every dialog but the help window, which stays open beside the game.
    if (qobject_cast<const QDialog*>(window) && !qobject_cast<const THelpWindow*>(window)) CheckDialogFrame(window);
    legiblePixels_ = window == form.get() ? Scale(kLegiblePixels) : kLegiblePixels;
    windowName_ = window->objectName().toStdString();
    window_ = window;
    CheckControl(window, window);
    for (const QWidget* c : window->findChildren<QWidget*>()) CheckControl(window, c);
    CheckCovers(window);
    CheckControlGroups(window);
    CheckKinds(window);
    CheckContrast(window);
  }

  // The texts written on a picture since writes_[from] stand on a clear
  // ground: no line of the picture beneath runs through their letters'
  // ink (every pixel under the ink within a few steps of one colour).
  void CheckClearGround(const std::string& name, size_t from, const QImage* picture) {
    for (size_t i = from; i < writes_.size(); ++i) {
      const TPictureWrite& w = writes_[i];
      if (w.Picture != picture || w.Beneath.isNull()) continue;
      ++groundsChecked_;
      const QRect ink = Ink(w.Font, w.Text, QPoint(0, 0)) & w.Beneath.rect();
      const QColor ground = w.Beneath.pixelColor(ink.topLeft());
      for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
          const QColor here = w.Beneath.pixelColor(x, y);
          if (std::abs(here.red() - ground.red()) + std::abs(here.green() - ground.green()) +
                  std::abs(here.blue() - ground.blue()) <= 24)
            continue;
          faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) + "] " +
                            name + " \"" + w.Text.toStdString() + "\" at " + Show(QRect(w.At, ink.size())) +
                            " crosses a line of the picture beneath at " +
                            Show(QRect(w.At + QPoint(x, y), QSize(1, 1))));
          y = ink.bottom() + 1;
          break;
        }
    }
  }

  // Every text written on a picture since the last look: inside the place
  // of the fit made for it, in that fit's font; the place inside the
  // picture.
  void CheckPictures() {
    for (const TPictureWrite& w : writes_) {
      ++pictureTextsChecked_;
      const TPictureFit* fit = nullptr;
      for (const TPictureFit& f : fits_)
        if (f.Order < w.Order && f.Fit.Picture == w.Picture && f.Fit.Text == w.Text && f.Fit.Font == w.Font) fit = &f;
      std::ostringstream where;
      where << "[lang " << static_cast<int>(LangIndex) << ", size " << static_cast<int>(WindowSize)
            << "] " << windowName_ << " picture text \"" << w.Text.toStdString() << "\" " << w.Font.pixelSize() << "px";
      CheckLetters(where.str(), w.Text, w.Font);
      if (!fit) {
        faults_.push_back(where.str() + " is written without being fitted to a place");
        continue;
      }
      if (window_ != form.get())
        CheckLegible(where.str() + " in " + Show(fit->Fit.Place) + " of " + Show(QRect(QPoint(0, 0), fit->PictureSize)),
                     w.Text, w.Font);
      const QRect box(w.At, TextExtent(w.Font, w.Text));
      if (!fit->Fit.Place.contains(box))
        faults_.push_back(where.str() + " takes " + Show(box) + ", its place " + Show(fit->Fit.Place));
      if (!QRect(QPoint(0, 0), fit->PictureSize).contains(fit->Fit.Place))
        faults_.push_back(where.str() + ": its place " + Show(fit->Fit.Place) + " is not inside its picture " +
                          Show(QRect(QPoint(0, 0), fit->PictureSize)));
    }
    writes_.clear();
  }

  // The numbers on the seat panels: each lies on its well, not over the
  // well's rim: along the text's middle line the clean panel (clean, by
  // picture) shows the well's one colour from the text's left to its right.
  void CheckOnWells(const std::map<const QImage*, QImage>& clean) {
    for (const TPictureWrite& w : writes_) {
      const auto panel = clean.find(w.Picture);
      if (panel == clean.end()) continue;
      ++wellTextsChecked_;
      const QImage& picture = panel->second;
      const QRect box(w.At, TextExtent(w.Font, w.Text));
      const int y = box.center().y();
      const QColor well = picture.pixelColor(box.center());
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor here = picture.pixelColor(x, y);
        if (std::abs(here.red() - well.red()) + std::abs(here.green() - well.green()) +
                std::abs(here.blue() - well.blue()) <= 24)
          continue;
        faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) +
                          "] panel number \"" + w.Text.toStdString() + "\" " + std::to_string(w.Font.pixelSize()) +
                          "px takes " + Show(box) + ", over the rim of its well at x " + std::to_string(x));
        break;
      }
    }
  }

  // The history grid: the header and the current row paint their band this
  // far over the grid line into the cell before; every title and every
  // cell's text keeps clear of it (the last column has no cell after it).
  static constexpr int kHistoryBandReach = 4;
  void CheckHistoryCells(const TFHistory* history) {
    const QTableWidget* grid = history->SG;
    const int columns = grid->columnCount();
    std::vector<std::pair<QString, bool>> texts;  // a text, and whether a cell follows it
    for (int c = 0; c < columns; ++c)
      texts.emplace_back(grid->model()->headerData(c, Qt::Horizontal).toString(), c + 1 < columns);
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < columns; ++c)
        texts.emplace_back(grid->model()->index(r, c).data().toString(), c + 1 < columns);
    for (const TPictureWrite& w : writes_) {
      const TPictureFit* fit = nullptr;
      for (const TPictureFit& f : fits_)
        if (f.Order < w.Order && f.Fit.Picture == w.Picture && f.Fit.Text == w.Text && f.Fit.Font == w.Font) fit = &f;
      if (!fit) continue;
      bool followed = false, found = false;
      for (const auto& [text, before] : texts)
        if (text == w.Text) found = true, followed = followed || before;
      if (!found) continue;
      ++historyTextsChecked_;
      const QSize cell = fit->PictureSize;
      const QRect seen(0, 0, cell.width() - (followed ? kHistoryBandReach : 0), cell.height());
      const QRect box(w.At, TextExtent(w.Font, w.Text));
      if (!seen.contains(box))
        faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) +
                          "] history text \"" + w.Text.toStdString() + "\" " + std::to_string(w.Font.pixelSize()) +
                          "px takes " + Show(box) + ", seen of its cell " + Show(seen));
    }
  }

  // The captions a deal gives the two table buttons, and the texts it puts
  // in the bubbles.
  std::vector<QString> ButtonCaptions() const {
    std::vector<QString> out = {Text(TxtToBegin),     Text(TxtOpenTalon), QStringLiteral("Ok"), Text(TxtDiscardCards),
                                Text(TxtPlayRaspasy), Text(TxtInBright),  Text(TxtInDark),      Text(TxtTotalOfGame),
                                Text(TxtWhist),       Text(TxtPass),      Text(TxtNextGame),    Text(TxtExitToMenu)};
    for (int code = 1; code <= 26; ++code)
      out.push_back(Q(LangText(TxtToPlay) + ContractName(static_cast<TBidCode>(code))));
    return out;
  }
  std::vector<QString> BubbleTexts() const {
    std::vector<QString> out = {Q(SeatNames()[1]),
                                Q(SeatNames()[2]),
                                Q(SeatNames()[3]),
                                Text(TxtPass),
                                Text(TxtWhist),
                                Text(TxtWithoutThree),
                                Text(TxtWhist) + QStringLiteral(", ") + Text(TxtInBright),
                                Text(TxtWhist) + QStringLiteral(", ") + Text(TxtInDark)};
    for (int code = 1; code <= 26; ++code)
      out.push_back(Q(LangText(TxtIPlay) + ContractName(static_cast<TBidCode>(code))));
    return out;
  }

  std::vector<TPictureWrite> writes_;
  std::vector<TPictureFit> fits_;
  size_t order_ = 0;
  std::vector<std::string> faults_;
  // The smallest size a text can be read in, in the last window checked
  // (the pictures checked after a window belong to it).
  int legiblePixels_ = kLegiblePixels;
  std::string windowName_;
  // The main window's pictures are not held to the legible size yet: the
  // walk writes figures and names of the widest kind into places made for
  // short ones (a pool of -1000 in a two-figure cell, twenty wide letters
  // in a bubble), where stepping down is the answer, and at the largest
  // window size the score sheet keeps its own size, as the table is laid
  // out, while the calendar and the stars do not grow with the window yet.
  // Every other window's pictures are.
  const QWidget* window_ = nullptr;
  int textsChecked_ = 0;
  int pictureTextsChecked_ = 0;
  int wellTextsChecked_ = 0;
  int historyTextsChecked_ = 0;
  int groupsChecked_ = 0;
  int kindsChecked_ = 0;
  int contrastsChecked_ = 0;
  int inkChecked_ = 0, disabledCaptionsChecked_ = 0, menusChecked_ = 0;
  int pushCaptionsChecked_ = 0, disabledPushCaptionsChecked_ = 0, suitPicturesChecked_ = 0;
  int refusalWordsChecked_ = 0, dialogFramesChecked_ = 0;
  int groundsChecked_ = 0;
};

TEST_P(TextPlaces, EveryTextOfEveryWindowFitsItsPlace) {
  const auto [language, size] = GetParam();
  LangIndex = static_cast<Byte>(language);
  // Names of the longest kind: twenty wide letters, and two long words.
  AddPlayer(1, "WWWWWWWWWWWWWWWWWWWW", "abc", 1234, 123.45, -1234);
  AddPlayer(2, "Maximilian Oberhauser", "abc", 99, 5.5, 120);
  WritePlayersFile();
  UseWindowSize(size);
  form->show();
  ApplyFormFonts();

  // ---- The menu screen, its calendar on a day of the longest month name.
  ASSERT_TRUE(QFile::copy(QStringLiteral(MORV_PROGRAM_DIR "/ZorCalendar01.rcc"),
                          QDir(dir.path()).filePath(QStringLiteral("ZorCalendar01.rcc"))));
  BuildCalendarPictures = &BuildCalendarFromLibrary;
  CalendarTodayHook = [] { return TCalDate{2018, 9, 28}; };
  ShowMainMenu(0);
  EXPECT_TRUE(form->ImCalL->isVisibleTo(form.get()));
  CheckWindow(form.get());
  CheckPictures();
  CheckPopupMenu();

  // ---- The table, with every text a deal writes there.
  LayoutTable();
  ShowTableImages();
  SeatNames() = {"", "WWWWWWWWWWWWWWWWWWWW", "Maximilian Oberhauser", "Anna", ""};
  TWindowTablePort port;
  port.ShowTableButtons();
  // Every caption a deal gives them, in one size: the action captions are
  // read as one kind, whichever the deal shows.
  std::set<int> captionSizes;
  for (const QString& caption : ButtonCaptions()) {
    for (Byte button : {ActionButton, SecondButton}) {
      port.SetButtonCaption(button, caption.toStdString());
      CheckControl(form.get(), form->TableButton(button));
      captionSizes.insert(form->TableButton(button)->CaptionFont().pixelSize());
    }
  }
  EXPECT_EQ(captionSizes.size(), 1u) << "the table's captions are drawn in " << captionSizes.size() << " sizes";
  for (Byte seat = 1; seat <= 3; ++seat)
    for (const QString& text : BubbleTexts()) port.ShowSayBubble(seat, text.toStdString(), BubbleBlue);
  GameState().DealNumber = 100;
  GameState().SessionDeals = 100;
  for (const auto& [contract, progression] :
       {std::pair<TBidCode, int>{BidPass, 1}, {BidPass, 2}, {BidMisere, 1}, {26, 1}, {22, 1}, {4, 1}}) {
    GameState().Contract = contract;
    Conv().RaspProgression = static_cast<uint8_t>(progression);
    Conv().RaspStreak = 2;
    port.DrawKonPanel(true);
  }
  // The panels as they stand with no number, then with the widest ones.
  std::map<const QImage*, QImage> cleanPanels;
  for (Byte seat = 1; seat <= 3; ++seat) {
    port.DrawPlayerTablo(seat, 2, TabloEraseValue, TabloEraseValue, static_cast<int32_t>(TabloEraseValue), true, 0, 0);
    cleanPanels[&form->TabImage(seat)->Picture] = form->TabImage(seat)->Picture.copy();
  }
  const size_t writesBefore = writes_.size();
  for (Byte seat = 1; seat <= 3; ++seat) {
    port.DrawPlayerTablo(seat, 1, -1234.5, 999.5, 10, true, 1, 26);
    port.DrawPlayerTablo(seat, 2, 12345, -10000, 0, false, 2, BidMisere);
    port.DrawPlayerTablo(seat, 2, -165.3, -999.5, 10, false, 2, BidMisere);
  }
  EXPECT_GE(writes_.size() - writesBefore, 27u);
  CheckOnWells(cleanPanels);
  EXPECT_GE(wellTextsChecked_, 27);
  // The three running scores after a deal, side by side: one size.
  CheckPictures();
  GameState().Score = {0, 106.7, 46.7, -1234.5};
  const size_t scoresFrom = writes_.size();
  for (Byte seat = 1; seat <= 3; ++seat)
    port.DrawPlayerTablo(seat, 2, GameState().Score[seat], TabloKeepValue,
                         static_cast<int32_t>(TabloKeepValue), false, 0, 0);
  CheckPictureGroup("seat panels' scores", scoresFrom, [](const TPictureWrite&) { return true; }, false);
  TDealScores scores;
  for (Byte seat = 1; seat <= 3; ++seat) scores[seat] = TDealScore{1240, -1000, 1250, 10060, 0.0};
  const size_t sheetFrom = writes_.size();
  port.DrawScoreSheet(scores);
  CheckClearGround("score sheet figure", sheetFrom, &form->ImageStol->Picture);
  EXPECT_GE(groundsChecked_, 12);
  for (int i = 0; i < 5; ++i)
    port.AddMessageLine(static_cast<Byte>(i % 4 + 1), "s" + LangText(TxtServerSetsConventions));
  port.ShowWaitingForServer(1);
  port.SearchProgress(9, 10);
  port.SearchSeconds(100);
  port.SearchCount(10, 10);
  ShowTableBanner(true);
  // "Pass" disabled, as while a card flies.
  port.SetButtonCaption(ActionButton, LangText(TxtPass));
  port.SetButtonEnabled(ActionButton, false);
  CheckWindow(form.get());
  CheckPictures();
  port.SetButtonEnabled(ActionButton, true);
  ShowTableBanner(false);

  // ---- The message panel as one group: a peer's lines in other letters
  // than the language's, a mixed line and a line of one letter; then Latin
  // lines alone. And the chat line with a mixed text typed.
  port.ShowChatLine(true, true);
  for (const auto& lines : {std::vector<std::string>{"Привет Kurt", "Good luck", "ДаДа", "Я"},
                            std::vector<std::string>{"Hello", "Good luck", "ok", "7 spades?"}}) {
    ChatLog = {};
    for (const std::string& line : lines) port.AddMessageLine(2, "s" + line);
    CheckPictures();  // the drawings before the last, each alone
    DrawMessagePanel();
    CheckPictureGroup("message panel", 0, &form->ImageMemo->Picture);
  }
  // The chat line with Latin, Cyrillic and mixed letters typed: inside the
  // window whatever family its letters need.
  for (const char* typed : {"Good luck, all", "Привет, Йожеф", "Ok, да!"}) {
    form->Edit1->setText(QString::fromUtf8(typed));
    CheckWindow(form.get());
    CheckPictures();
  }
  // The chat line's word as it refuses a character, with the three hands
  // dealt and the message panel full.
  form->Edit1->clear();
  GameState().Hands[1] = CardListFromAscii("7s 8s 9s Ts Js Qs Ks As 7h 8h");
  GameState().Hands[2] = CardListFromAscii("7d 8d 9d Td Jd Qd Kd Ad 9h Th");
  GameState().Hands[3] = CardListFromAscii("7c 8c 9c Tc Jc Qc Kc Ac Jh Qh");
  for (Byte seat = 1; seat <= 3; ++seat) port.DrawHand(seat, false);
  CheckRefusalWord(form->Edit1);
  // Disabled, as when a peer has left: still readable.
  form->Edit1->setEnabled(false);
  CheckWindow(form.get());
  CheckPictures();
  form->Edit1->setEnabled(true);
  form->Edit1->clear();

  // ---- The login dialog: local, with a fault shown, then network.
  CreateFormPassword();
  PlayerSlot() = 6;
  FormPassword->show();
  FormPassword->Edit1->setText(QStringLiteral("Anna"));
  FormPassword->Edit2->setText(QStringLiteral("abc"));
  FormPassword->Edit3->setText(QStringLiteral("abd"));
  FormPassword->AcceptLogin();
  CheckWindow(FormPassword);
  for (QLineEdit* edit : {FormPassword->Edit1, FormPassword->Edit2, FormPassword->Edit3}) CheckRefusalWord(edit);
  FormPassword->hide();
  NetGame = 1;
  FormPassword->show();
  CheckWindow(FormPassword);
  // Each field of a client's login refusing a character, the address and
  // the port too.
  FormPassword->RadioGroup1->SetItemIndex(1);
  for (QLineEdit* edit : {FormPassword->Edit1, FormPassword->Edit2, FormPassword->Edit3, FormPassword->Edit4,
                          FormPassword->Edit5})
    CheckRefusalWord(edit);
  FormPassword->hide();
  NetGame = 0;

  // ---- The bidding dialog: bidding, then the contract with "Without 3".
  // It is made as the program makes it, at start, before the settings name
  // the language.
  LangIndex = 0;
  FormTorg = new TFormTorg(form.get());
  LangIndex = static_cast<Byte>(language);
  TorgMode() = TorgModeBidding;
  GameState().Contract = 0;
  FormTorg->show();
  CheckWindow(FormTorg);
  CheckBidCaptions();
  TorgMode() = TorgModeContract;
  Conv().WithoutThreeAllowed = 1;
  FormTorg->FormShow();
  CheckWindow(FormTorg);
  CheckBidCaptions();
  // Greyed bids: the contract after the talon won at 8 clubs (every lower
  // bid, misère and pass greyed), and the bidding after 8 hearts without
  // jumps (all but 8 no trump and pass).
  const TConv conventions = Conv();
  Conv().WithoutThreeAllowed = 0;
  GameState().Contract = 12;
  FormTorg->FormShow();
  CheckWindow(FormTorg);
  TorgMode() = TorgModeBidding;
  Conv().JumpsAllowed = 0;
  GameState().Contract = 14;
  FormTorg->FormShow();
  CheckWindow(FormTorg);
  FormTorg->hide();
  Conv() = conventions;

  // ---- The conventions dialog, each tab as it is painted.
  CreateFormConv();
  FormConv->show();
  for (int tab = 0; tab < 3; ++tab) {
    FormConv->PageControl1->setCurrentIndex(tab);
    FormConv->grab();
    CheckWindow(FormConv);
  }
  FormConv->hide();

  // ---- The "Attention" box with the program's longest texts.
  {
    LinkText1 = Text(TxtServerSetsConventions);
    LinkText2 = Text(TxtCannotFindFile) + QStringLiteral(" ZorCards06A.rcc");
    LinkTarget = QStringLiteral("https://www.example.org/morvastel/news/index.html");
    TFormLink box(form.get());
    box.FormShow();
    box.show();
    CheckWindow(&box);
  }

  // ---- The help window's buttons.
  {
    THelpWindow help(form.get());
    help.show();
    CheckWindow(&help);
  }

  // The walk reached the windows' texts: every caption, bubble and panel.
  EXPECT_GE(textsChecked_, kControlTextsWalked);
  EXPECT_GE(pictureTextsChecked_, kPictureTextsWalked);
  // The message panel twice, the login's and the conventions' radio groups.
  EXPECT_GE(groupsChecked_, 16);
  // The menu's buttons, the table's, the login's; every text's ground.
  EXPECT_GE(kindsChecked_, 3);
  EXPECT_GE(contrastsChecked_, 60);
  // The pop-up menu's four disabled items; "Pass" and the help's two
  // buttons, disabled.
  EXPECT_GE(menusChecked_, 4);
  EXPECT_GE(disabledCaptionsChecked_, 3);
  // The bids of the four showings (27 each), 13 + 24 of them greyed, and
  // their suit pictures.
  EXPECT_GE(pushCaptionsChecked_, 4 * 27);
  EXPECT_GE(disabledPushCaptionsChecked_, 13 + 24);
  EXPECT_GE(suitPicturesChecked_, 4 * 20);
  // The chat line's, the login's three fields' and the client's login's
  // five.
  EXPECT_EQ(refusalWordsChecked_, 9);
  // The login (twice), the bidding dialog (four times), the conventions
  // (three tabs) and the "Attention" box.
  EXPECT_GE(dialogFramesChecked_, 10);
  std::ostringstream all;
  for (size_t i = 0; i < faults_.size() && i < 400; ++i) all << faults_[i] << "\n";
  EXPECT_TRUE(faults_.empty()) << faults_.size() << " texts do not fit their places:\n" << all.str();
}

// A season of play as the record windows show it: a statistics file of
// large figures, a club top ten with a name of twenty wide letters, and a
// history file of series with long names and results.
void WriteSeasonFiles() {
  TStatValues stat{};
  const double values[16] = {0, 18405, 23107, 41255, 9601, 1207, 3544, 64012, 21077, 5803, 52309, 18701, 38822,
                             14603, 29055, 51777};
  for (int i = 1; i <= 15; ++i) stat[static_cast<size_t>(i)] = values[i];
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(stat)));

  auto lines = ReadPlayersFile(PlayersFileInUse());
  ASSERT_TRUE(lines.has_value());
  const char* names[10] = {"WWWWWWWWWWWWWWWWWWWW", "Maximilian Oberhaus", "Carla", "Dmitri", "Eva",
                           "Fyodor",               "Gleb",                "Hanna", "Igor",   "Julia"};
  const int scores[10] = {-12345, 145000, 1203, 990, 871, 640, 512, 330, 204, 95};
  for (size_t k = 0; k < 10; ++k) {
    AnsiText name = names[k];
    name.resize(20, ' ');
    const AnsiText score = std::to_string(scores[k]);
    (*lines)[6 + k] = name + AnsiText(6 - score.size(), ' ') + score;
  }
  StampChecksum(*lines);
  ASSERT_TRUE(WriteFileAtomic(PlayersFileInUse(), PlayersFileText(*lines)));

  SetHistoryPaths();
  HistoryClock = [] {
    std::tm tm{};
    tm.tm_hour = 23, tm.tm_min = 58, tm.tm_mday = 28, tm.tm_mon = 11, tm.tm_year = 118;
    return tm;
  };
  const struct {
    const char* Name;
    int Deals, Result;
    double Rating;
  } rows[] = {{"WWWWWWWWWWWWWWWWWWWW", 100, -12345, -123.45}, {"Maximilian/Boris/Ann", 999, 99999, 999.99},
              {"Anna", 8, 130, 4.12}, {"Carla", 15, 12, 0.4}, {"Dmitri", 30, 205, 3.42}};
  for (const auto& r : rows) {
    std::array<HisStr, 5> one{};
    one[1] = {r.Name, r.Deals, r.Result, r.Rating};
    AppendHistory(1, one);
  }
  HistoryClock = nullptr;
}

TEST_P(TextPlaces, EveryTextOfTheOptionsAndRecordWindowsFitsItsPlace) {
  const auto [language, size] = GetParam();
  LangIndex = static_cast<Byte>(language);
  AddPlayer(1, "WWWWWWWWWWWWWWWWWWWW", "abc", 1234, 123.45, -1234);
  WritePlayersFile();
  UseWindowSize(size);
  form->show();
  ApplyFormFonts();
  SoundOn = 0;
  ScreenAreasSource = [] { return TScreenAreas{QRect(0, 0, 1920, 1200), QRect(0, 0, 1920, 1160)}; };
  WriteSeasonFiles();

  // ---- The options dialog, filled as at its first showing, each tab as it
  // is painted.
  CreateFormOptions();
  FormOptions->ApplyFonts();
  FillOptionsForm();
  FormOptions->ComboBoxFontChange();
  FormOptions->show();
  for (int tab = 0; tab < 6; ++tab) {
    FormOptions->PageControl1->setCurrentIndex(tab);
    FormOptions->grab();
    CheckWindow(FormOptions);
  }
  // The face list of the Cards tab and the back list of the Decks tab are
  // read as one kind: one size.
  if (DrawnSize(FormOptions->ComboBox1) != DrawnSize(FormOptions->ComboBox2))
    faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) +
                      "] the face list in " + std::to_string(DrawnSize(FormOptions->ComboBox1)) +
                      "px, the back list in " + std::to_string(DrawnSize(FormOptions->ComboBox2)) + "px");
  // The font list, naming its family (here one not installed, as such), in
  // the size of the slot list above it.
  if (DrawnSize(FormOptions->FontComboBox1) != DrawnSize(FormOptions->ComboBoxFont))
    faults_.push_back("[lang " + std::to_string(LangIndex) + ", size " + std::to_string(WindowSize) +
                      "] the font list \"" + FormOptions->FontComboBox1->currentText().toStdString() + "\" in " +
                      std::to_string(DrawnSize(FormOptions->FontComboBox1)) + "px, the slot list in " +
                      std::to_string(DrawnSize(FormOptions->ComboBoxFont)) + "px");
  FormOptions->hide();

  // ---- The card-speed dialog.
  CreateFormSpeed();
  FormSpeed->ApplyFonts();
  FormSpeed->show();
  FormSpeed->grab();
  CheckWindow(FormSpeed);
  FormSpeed->hide();

  // ---- The statistics: every cell of its grid.
  CreateFormStat();
  FormStat->ApplyFonts(ScaleFontSize(StatButtonFontHeight, "decor"), ScaleFontSize(StatGridFontHeight, "serif"));
  FormStat->show();
  CheckPictures();
  FormStat->grab();
  CheckWindow(FormStat);
  CheckPictureGroup("statistics grid", 0, [](const TPictureWrite&) { return true; }, false);
  CheckPictures();
  FormStat->hide();

  // ---- The game information with figures of the longest kind.
  CreateFormCount();
  FormCount->ApplyFonts(ScaleFontSize(CountButtonFontHeight, "decor"), ScaleFontSize(CountHeadingFontHeight, "serif"),
                        ScaleFontSize(CountTitleFontHeight, "serif"), ScaleFontSize(CountValueFontHeight, "serif"));
  PlayerName() = "WWWWWWWWWWWWWWWWWWWW";
  FormatStatRow(100, 100, -12345, -99999, -123.45, Count);
  FormCount->show();
  FormCount->grab();
  CheckWindow(FormCount);
  CheckPictures();
  FormCount->hide();

  // ---- The end of a cycle: first place, another place in the ten, none.
  CreateFormEndGame();
  FormEndGame->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(24, "serif"));
  for (const int place : {1, 2, 0}) {
    ClubPlace = place;
    CycleScore = -12345;
    FormEndGame->show();
    FormEndGame->FormActivate();
    CheckWindow(FormEndGame);
    CheckPictures();
    FormEndGame->hide();
  }

  // ---- The top ten, then the same with its file unreadable.
  CreateFormTopTen();
  FormTopTen->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(24, "serif"));
  FormTopTen->show();
  CheckPictures();
  FormTopTen->FormActivate();
  CheckWindow(FormTopTen);
  CheckPictureGroup("top ten", 0, &FormTopTen->Image1->Picture);
  CheckPictures();
  ASSERT_TRUE(QFile::rename(QString::fromStdString(PlayersFileInUse()),
                            QString::fromStdString(PlayersFileInUse() + ".away")));
  FormTopTen->FormActivate();
  CheckPictures();
  FormTopTen->hide();

  // ---- The history: its list of files and its grid, header and rows.
  CreateFHistory();
  FHistory->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(16, "serif"));
  HistoryRefresh = true;
  HistoryFileNo = 0;
  FHistory->show();
  CheckPictures();
  FHistory->grab();
  CheckWindow(FHistory);
  CheckPictureGroup("history grid", 0, [](const TPictureWrite&) { return true; }, false);
  CheckHistoryCells(FHistory);
  // The titles and the five rows' cells.
  EXPECT_GE(historyTextsChecked_, 6 * 6);
  CheckPictures();
  FHistory->hide();
  // With no history file: the list's one greyed line, readable.
  ASSERT_TRUE(QDir(QString::fromStdString(HistoryDir)).removeRecursively());
  HistoryRefresh = true;
  HistoryFileNo = 0;
  FHistory->show();
  FHistory->grab();
  EXPECT_FALSE(FHistory->ListBox1->isEnabled());
  CheckWindow(FHistory);
  CheckPictures();
  FHistory->hide();

  // ---- The passport: the widest nick and city, the longest country name.
  Nick = "WWWWWWWWWWWW", City = "WWWWWWWWWWWWWWW", CountryCode = "3-031";
  {
    TFormServerInfo passport(MainForm);
    passport.show();
    passport.grab();
    CheckWindow(&passport);
    CheckRefusalWord(passport.Edit1);
    CheckRefusalWord(passport.Edit2);
    passport.hide();
  }

  // ---- The advert banners as they read without the advert list, and the
  // radio dialog.
  {
    TFormAdv adverts;
    adverts.show();
    adverts.grab();
    CheckWindow(&adverts);
    CheckPictures();
  }
  {
    TFormRadio radio;
    radio.show();
    radio.grab();
    CheckWindow(&radio);
  }

  // ---- The about box and the thanks form.
  CreateFormAbout();
  FormAbout->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(16, "serif"));
  FormAbout->show();
  CheckWindow(FormAbout);
  FormAbout->hide();
  {
    TFormThank thanks(form.get());
    thanks.show();
    CheckWindow(&thanks);
    CheckPictures();
  }

  // ---- The chat board: its controls, and a board of the longest messages.
  {
    FakeWebServer server;
    std::string board;
    for (int i = 1; i <= 10; ++i)
      board += "$" + std::to_string(i) + " 0 " + std::to_string(2147483647 - i) + " " + AnsiText(12, 'W') +
               " 1-001 " + AnsiText(15, 'W') + " W 5.2 23:59:59_31.12.2099_Morvastel " + AnsiText(80, 'W') + "*";
    server.SetReply({200, board});
    TopTenAddr = server.Url("/rec.php");
    HttpTimeoutTestMs = 60000;  // far above need: the board is fetched whole
    ChatSeenNumber = 0;
    ChatNewestAtBottom = AutoChat = 0;
    TFormChat chat(MainForm);
    chat.show();
    chat.grab();
    CheckWindow(&chat);
    CheckPictures();
    chat.DrawChat();
    CheckPictureGroup("chat board", 0, &chat.Image2->Picture);
    CheckPictures();
    CheckRefusalWord(chat.Edit1);
    // Without the server: "No Connect".
    HttpTimeoutTestMs = 0;
    TopTenAddr.clear();
    chat.DrawChat();
    CheckPictures();
    chat.hide();
  }

  // ---- The world statistics with no server (its first value "No
  // Connect"), then with totals of the longest kind.
  FStat = new TFStat(form.get());
  FStat->show();
  const auto gridCell = [](const TPictureWrite& w) { return w.Picture != &FStat->Image2->Picture; };
  CheckPictures();
  FStat->grab();
  CheckWindow(FStat);
  CheckPictureGroup("world statistics rows", 0, gridCell, false);
  CheckPictures();
  TZorStat totals;
  totals.Stat1 = totals.Stat2 = totals.Stat3 = -2147483647;
  totals.Stat4 = "WWWWWWWWWWWW";
  for (int32_t& x : totals.StatX) x = -2147483647;
  FStat->ShowTotals(totals, true);
  FStat->grab();
  CheckPictureGroup("world statistics rows", 0, gridCell, false);
  CheckPictures();
  FStat->hide();

  // ---- The wait dialog: the host's lines with both clients joined, then
  // a client's line when no game can be reached.
  CreateFormWait();
  FormWait->ApplyFonts(ScaleFontSize(WaitLabelFontHeight, "decor"), ScaleFontSize(WaitButtonFontHeight, "decor"));
  NetRole() = 1;
  NetPeers() = 1;
  FormWait->Prepare(true);
  FormWait->show();
  FormWait->ShowJoins();
  CheckWindow(FormWait);
  NetRole() = 2;
  NetNoGameHint() = 1;
  FormWait->Prepare(false);
  FormWait->Timer1Timer();
  CheckWindow(FormWait);
  FormWait->hide();
  NetRole() = 0;
  NetPeers() = -1;
  NetNoGameHint() = 0;

  // ---- The world top ten: ten rows and five own places of the widest
  // texts, then the page of a server that does not answer.
  {
    TopTenAddr.clear();
    auto* topTen = new TFormServerRead(MainForm);
    topTen->show();
    topTen->grab();
    CheckWindow(topTen);
    TWorldTopTenPage page;
    page.TopOk = page.CountOk = page.OwnOk = true;
    page.Count = 2147483647;
    page.OwnNick = Nick;
    for (size_t i = 1; i <= 10; ++i) {
      TZorRecord& r = page.Top[i];
      r.Place = 2147483647 - static_cast<int32_t>(i);
      r.Score = -2147483647;
      r.Nick = Nick;
      r.City = City;
      r.Country = "3-031";
      page.Own[i] = r;
    }
    CheckPictures();
    topTen->DrawPage(page);
    CheckPictureGroup("world top ten", 0, &topTen->Image2->Picture);
    CheckPictures();
    topTen->DrawPage(TWorldTopTenPage{});
    CheckPictures();
    delete topTen;
  }

  // ---- The result card with the widest passport, score and place.
  {
    WorldScore = -2147483647;
    WorldPlace = 2147483647;
    auto* result = new TFormServerWrite(MainForm);
    result->show();
    result->grab();
    CheckWindow(result);
    CheckPictures();
    delete result;
    WorldScore = 0;
    WorldPlace = -1;
  }

  EXPECT_GE(textsChecked_, kLaterControlTextsWalked);
  EXPECT_GE(pictureTextsChecked_, kLaterPictureTextsWalked);
  // The radio groups and boxes of the options, the lists and grids.
  EXPECT_GE(groupsChecked_, 8);
  // The options' card buttons, the passport's lists, the online forms'
  // buttons; every text's ground.
  EXPECT_GE(kindsChecked_, 4);
  EXPECT_GE(contrastsChecked_, 80);
  // The passport's nick and city, the chat board's line.
  EXPECT_EQ(refusalWordsChecked_, 3);
  // Every window of this walk is a dialog.
  EXPECT_GE(dialogFramesChecked_, 20);
  std::ostringstream all;
  for (size_t i = 0; i < faults_.size() && i < 400; ++i) all << faults_[i] << "\n";
  EXPECT_TRUE(faults_.empty()) << faults_.size() << " texts do not fit their places:\n" << all.str();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  const char* const names[3] = {"English", "Russian", "German"};
  return std::string(names[std::get<0>(info.param)]) + "Size" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindowSizes, TextPlaces,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1, 2, 3, 4, 5)), CaseName);

}  // namespace
