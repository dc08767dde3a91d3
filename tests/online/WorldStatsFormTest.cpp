// The world statistics window against the fake web server: the totals it
// shows, "No Connect", the like vote with and without the nick question,
// and Esc, through real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/Settings.h"
#include "online/WorldStatsForm.h"
#include "platform/CodePageField.h"
#include "platform/QtText.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "support/FakeWebServer.h"
#include "support/RefusalWord.h"
#include "table/ScreensFixture.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr const char* kTotals = "$101 22 41 <b>Vasya</b> 9 8 7 6 5 0 0 0 0 0 0 0 3 z*";

class WorldStats : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LangIndex = 0;
    SoundOn = 0;
    LikeSent = 0;
    Nick = "Vasya";
    StatAddr = server.Url("/stat");
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out sets its own against a server it keeps silent.
    HttpTimeoutTestMs = 60000;
  }
  void TearDown() override {
    delete FStat;
    FStat = nullptr;
    StatAddr.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    ScreensTest::TearDown();
  }
  // A window shown as the opener shows it, but without its own event loop.
  TFStat* Show() {
    FStat = new TFStat(MainForm);
    FStat->show();
    return FStat;
  }
  static QString Cell(int row, int column) { return FStat->SG->item(row, column)->text(); }
  bool SettingsSaved() const { return QFile::exists(QString::fromStdString(ExeDir + SettingsFileName)); }
  // The bodies the server received, in order.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const TFakeRequest& r : server.Requests()) bodies.push_back(r.Body);
    return bodies;
  }

  // Answers each showing of the nick question in turn: a text typed over
  // the offered one and Enter, or Esc for a null answer. The keys close the
  // question at once, so a question seen at the next tick is a new one.
  void AnswerNickQuestions(std::vector<QString> answers) {
    offered_.clear();
    asked_.clear();
    typed_.clear();
    noted_.clear();
    stands_.clear();
    auto* timer = new QTimer;
    auto step = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, [=, this] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (*step >= answers.size()) {
        ADD_FAILURE() << "one question too many";
        box->reject();
        return;
      }
      auto* line = box->findChild<QLineEdit*>();
      ASSERT_NE(line, nullptr);
      offered_.push_back(line->text());
      asked_.push_back(box->labelText());
      const QString answer = answers[(*step)++];
      if (answer.isNull()) {
        QTest::keyClick(line, Qt::Key_Escape);
      } else {
        line->selectAll();
        // Each letter as a key carrying its text, letters of any script too.
        for (const QChar ch : answer) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
          QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
          QApplication::sendEvent(line, &press);
          QApplication::sendEvent(line, &release);
        }
        typed_.push_back(line->text());
        const QLabel* note = CodePageNote(line);
        noted_.push_back(note && note->isVisibleTo(box) ? note->text() : QString());
        if (note && note->isVisibleTo(box)) stands_.push_back(WhereTheWordStands(line));
        QTest::keyClick(line, Qt::Key_Return);
      }
      EXPECT_FALSE(box->isVisible());
    });
    QObject::connect(FStat, &QObject::destroyed, timer, &QObject::deleteLater);
    timer->start(10);
  }

  FakeWebServer server;
  // Each question: the nick it offered, what it said, what the field held
  // after the keys, and the word beside the field then (empty: none).
  std::vector<QString> offered_, asked_, typed_, noted_;
  // Where each word shown stood: empty, beside its field.
  std::vector<std::string> stands_;
};

TEST_F(WorldStats, ShowsTheTotalsAsPlainText) {
  server.SetReply({200, kTotals});
  std::vector<QString> written;
  CanvasTextObserver = [&](const QImage*, const QRect&, const QString& text, const QFont&) { written.push_back(text); };
  Show();
  FStat->SG->grab();
  CanvasTextObserver = nullptr;
  EXPECT_EQ(Bodies(), std::vector<std::string>{"gid=31"});
  EXPECT_EQ(FStat->windowTitle(), "Statistics");
  const char* values[] = {"101", "22", "41", "<b>Vasya</b>", "9", "8", "7", "6", "5"};
  for (int row = 0; row < 9; ++row) EXPECT_EQ(Cell(row, 1), values[row]) << row;
  EXPECT_EQ(Cell(0, 0), "Number of starts:");
  EXPECT_EQ(Cell(7, 0), "Loss of people (game with PC):");
  // The nick is drawn as it came, tags and all.
  EXPECT_NE(std::find(written.begin(), written.end(), QStringLiteral("<b>Vasya</b>")), written.end());
  EXPECT_TRUE(FStat->Button2->isEnabled());
}

TEST_F(WorldStats, NoServerOrAFailedRequestShowsNoConnect) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    if (!named) StatAddr.clear();
    server.SetReply({500, kTotals});
    LangIndex = 1;
    Show();
    EXPECT_EQ(Cell(0, 1), QString::fromUtf8("Нет связи"));
    for (int row = 1; row < 9; ++row) EXPECT_TRUE(Cell(row, 1).isEmpty()) << row;
    EXPECT_EQ(server.Requests().size(), named ? 1u : 0u);
    delete FStat;
    StatAddr = server.Url("/stat");
  }
}

TEST_F(WorldStats, ALikeSentBeforeLeavesTheButtonDisabled) {
  LikeSent = 1;
  server.SetReply({200, kTotals});
  Show();
  EXPECT_FALSE(FStat->Button2->isEnabled());
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WorldStats, AConfirmedVoteCountsItselfWithoutAskingTheTotalsAgain) {
  server.QueueReply({200, kTotals});
  server.QueueReply({200, "$+ok#"});
  Show();
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"gid=31", "gid=31&stat3=1&stat4=Vasya"}));
  EXPECT_EQ(Cell(2, 1), "42");
  EXPECT_EQ(Cell(3, 1), "Vasya");
  EXPECT_FALSE(FStat->Button2->isEnabled());
  EXPECT_EQ(LikeSent, 1);
  EXPECT_TRUE(SettingsSaved());
}

TEST_F(WorldStats, ARefusedVoteChangesNothing) {
  server.QueueReply({200, kTotals});
  server.QueueReply({200, "$ok#"});
  Show();
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(Cell(2, 1), "41");
  EXPECT_EQ(Cell(3, 1), "<b>Vasya</b>");
  EXPECT_TRUE(FStat->Button2->isEnabled());
  EXPECT_EQ(LikeSent, 0);
  EXPECT_FALSE(SettingsSaved());
}

TEST_F(WorldStats, AVoteWithoutTotalsStillShowsTheNick) {
  server.QueueReply({500, ""});
  server.QueueReply({200, "$+ok#"});
  Show();
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  EXPECT_EQ(Cell(0, 1), "No Connect");
  EXPECT_TRUE(Cell(2, 1).isEmpty());
  EXPECT_EQ(Cell(3, 1), "Vasya");
  EXPECT_EQ(LikeSent, 1);
}

TEST_F(WorldStats, AnIncognitoPlayerIsAskedForANickUntilItWillDo) {
  Nick = "Incognito";
  server.QueueReply({200, kTotals});
  server.QueueReply({200, "$+ok#"});
  Show();
  // One letter, then a blank the passport does not allow, then a nick with
  // a letter the code page lacks: the field refuses that letter as it is
  // typed, with its word, and a nick refused is asked again with why.
  AnswerNickQuestions({QStringLiteral("x"), QStringLiteral("a b"), QString::fromUtf8("Pe\u00F1a")});
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  const QString rule = Text(TxtNick) + QLatin1Char('\n') + Text(TxtNickRule);
  EXPECT_EQ(offered_, (std::vector<QString>{QStringLiteral("Incognito"), QStringLiteral("x"), QStringLiteral("a b")}));
  EXPECT_EQ(asked_, (std::vector<QString>{Text(TxtNick), rule, rule}));
  EXPECT_EQ(typed_, (std::vector<QString>{QStringLiteral("x"), QStringLiteral("a b"), QStringLiteral("Pea")}));
  EXPECT_EQ(noted_, (std::vector<QString>{QString(), QString(), Text(TxtNotInCodePage)}));
  EXPECT_EQ(stands_, (std::vector<std::string>{""}));
  EXPECT_EQ(Nick, "Pea");
  EXPECT_EQ(Bodies().back(), "gid=31&stat3=1&stat4=Pea");
  EXPECT_EQ(Cell(3, 1), "Pea");
}

TEST_F(WorldStats, CancellingTheNickQuestionSendsNothing) {
  Nick = "Incognito";
  server.SetReply({200, kTotals});
  Show();
  AnswerNickQuestions({QString()});
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);
  EXPECT_EQ(offered_.size(), 1u);
  EXPECT_EQ(Nick, "Incognito");
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(FStat->Button2->isEnabled());
}

TEST_F(WorldStats, TheSameWordInLowerCaseIsANick) {
  Nick = "incognito";
  server.QueueReply({200, kTotals});
  server.QueueReply({200, "$+ok#"});
  Show();
  QTest::mouseClick(FStat->Button2, Qt::LeftButton);  // no question: it would wait for an answer
  EXPECT_EQ(Bodies().back(), "gid=31&stat3=1&stat4=incognito");
}

// The opener shows the window modally; Esc closes it and it is freed.
TEST_F(WorldStats, EscClosesAndFreesTheWindow) {
  server.SetReply({200, kTotals});
  bool seen = false;
  // Esc once the window waits for the player: shown, its totals read.
  auto* timer = new QTimer;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(timer, &QTimer::timeout, [&] {
    const bool up = FStat != nullptr && FStat->isVisible() && QApplication::activeModalWidget() == FStat &&
                    Cell(0, 1) == "101";
    if (!up && clock.elapsed() < 60000) return;  // only ends a test that would hang
    timer->stop();
    seen = up;
    if (up)
      QTest::keyClick(FStat, Qt::Key_Escape);
    else if (FStat)
      FStat->done(QDialog::Rejected);  // never left hanging
  });
  timer->start(10);
  OpenWorldStats();
  delete timer;
  EXPECT_TRUE(seen);
  EXPECT_EQ(FStat, nullptr);
}

// Each row ramps from its colour at the top to white at the bottom, framed
// in grey, the cell widened into its left neighbour.
TEST_F(WorldStats, CellsRampFromTheRowColourToWhite) {
  server.SetReply({200, kTotals});
  Show();
  for (const int row : {0, 3, 8}) {
    SCOPED_TRACE(row);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::black);
    TCanvas canvas(&picture);
    FStat->SGDrawCell(1, row, 10, 5, 50, 30, canvas);
    EXPECT_EQ(picture.pixelColor(7, 5), WorldStatRowColour(row));  // 4 pixels left of the cell
    EXPECT_EQ(picture.pixelColor(49, 29), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(5, 4), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(4, 5), QColor(Qt::black));
  }
  EXPECT_EQ(WorldStatRowColour(0), QColor(255, 204, 204));
  EXPECT_EQ(WorldStatRowColour(2), QColor(204, 255, 204));
  EXPECT_EQ(WorldStatRowColour(4), QColor(204, 204, 255));
}

}  // namespace
