// The world top ten and the result sending form against a fake records
// server: what they ask, what they draw, and their buttons through real
// mouse and key events.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "base/State.h"
#include "online/RecordsClient.h"
#include "online/ResultSendForm.h"
#include "online/WorldTopTenForm.h"
#include "platform/Canvas.h"
#include "platform/Http.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "support/FakeWebServer.h"
#include "support/GeneratedAssets.h"
#include "support/TimeoutOnArrival.h"
#include "table/OpenersAndHooks.h"
#include "ui/ZorCardsButton.h"

namespace {

// Drives the world top ten form and the result sending form against a fake HTTP server, and checks
// what they ask, what they draw and how their buttons and keys behave. SetUp points the records
// address at that server, gives every request a default one-place reply and installs a canvas
// observer that appends each text write to writes; TearDown puts back every global the tests
// change. On, Wrote and Bodies filter those writes and the server's requests. ShowTopTen waits
// until the page's last band has been drawn. WhenUp polls for a modal form so that a check can run
// while the call that opened it is still blocking.
struct TWrite {
  const QImage* Picture;
  QPoint At;
  std::string Text;
  QColor Colour;
};

class RecordForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before any other setup so that TearDown can put it back last, after SetDefaultOptions.
    savedExeDir = ExeDir;
    ASSERT_TRUE(UseGeneratedResources());
    SetDefaultOptions();
    SoundOn = 0;
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out has the server end the wait once it holds the request.
    HttpTimeoutTestMs = 60000;
    // Every request goes to the fake server's /rec.php path.
    TopTenAddr = server.Url("/rec.php");
    // Unless a test says otherwise, every request finds one own place.
    server.SetReply({200, "$12 0 300 x 1-024 Rome W 5.2 # #*"});
    TopTenOn = 1;
    // These passport values are what request bodies carry, e.g.
    // "nick=Ann&city=Rome&country=1-024", and what the own row and the result card draw.
    Nick = "Ann";
    City = "Rome";
    CountryCode = "1-024";
    Sex = "W";
    WorldScore = 0;
    // -1 means no place known; the failed-send test expects it to stay so.
    WorldPlace = -1;
    // Null by default; tests that press the passport button set their own opener to count openings
    // or change the passport.
    PassportOpener = nullptr;
    // The picture's address is kept, not a copy, so On and Wrote match writes by identity; the
    // colour stays empty because the observer is not given one.
    CanvasTextObserver = [this](const QImage* picture, const QRect& cell, const QString& text, const QFont&) {
      writes.push_back({picture, cell.topLeft(), text.toStdString(), QColor()});
    };
  }
  void TearDown() override {
    // Cleared first so no later canvas write can reach this fixture's writes vector through the
    // captured this.
    CanvasTextObserver = nullptr;
    PassportOpener = nullptr;
    HttpTimeoutTestMs = 0;
    // Both time-out values go back, the limit to the library default, so no later test inherits a
    // changed wait.
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    TopTenAddr.clear();
    TopTenOn = 0;
    WorldScore = 0;
    WorldPlace = -1;
    SetDefaultOptions();
    ExeDir = savedExeDir;
  }

  // The texts written on a picture, with where.
  std::vector<TWrite> On(const QImage& picture) const {
    std::vector<TWrite> out;
    for (const TWrite& w : writes)
      if (w.Picture == &picture) out.push_back(w);
    return out;
  }
  // A negative x or y means that coordinate is not compared, so Wrote(page, "x") asks whether "x"
  // was written anywhere on the picture.
  bool Wrote(const QImage& picture, const std::string& text, int x = -1, int y = -1) const {
    for (const TWrite& w : On(picture))
      if (w.Text == text && (x < 0 || w.At.x() == x) && (y < 0 || w.At.y() == y)) return true;
    return false;
  }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    // Bodies come in the order the server received the requests.
    for (const TFakeRequest& q : server.Requests()) out.push_back(q.Body);
    return out;
  }

  // Runs check once a window of the kind is up, then lets it be.
  template <class TForm>
  static void WhenUp(TForm* const& form, std::function<void()> check) {
    // Timer and clock live on the heap because the lambda outlives this call; the timer keeps
    // firing inside the modal loop of the call that opens the form.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    // form is captured by reference so each tick reads the global pointer afresh, since it is null
    // until the form exists; everything else is captured by value.
    QObject::connect(timer, &QTimer::timeout, [=, &form] {
      const bool up = form && form->isVisible();
      // Polling goes on for up to 60 s; after that the check still runs, with a failed expectation
      // recorded.
      if (!up && clock->elapsed() < 60000) return;
      timer->stop();
      // deleteLater rather than delete, because the timer's own slot is still running.
      timer->deleteLater();
      delete clock;
      EXPECT_TRUE(up) << "the window did not come up";
      check();
    });
    timer->start(10);
  }

  // A real left click at the widget's centre, so the button's own mouse handling is exercised.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

  // The top ten shown, its page drawn once its requests have ended.
  TFormServerRead* ShowTopTen() {
    auto* form = new TFormServerRead;
    form->show();
    // Only writes after show count, so a page drawn earlier cannot end the wait.
    const size_t before = writes.size();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (size_t i = before; i < writes.size(); ++i)
            if (writes[i].Picture == &form->Image2->Picture && writes[i].At.y() >= 320) return true;
          return false;
        },
        60000));  // only ends a test that would hang
    return form;
  }

  FakeWebServer server;
  // Every canvas text write since SetUp, in order.
  std::vector<TWrite> writes;
  UText savedExeDir;
};

// Three top records: one with a marked-up nick and a malformed country code, and one with a
// negative score and an empty nick field.
const std::string kTopReply =
    "$1 0 5000 Bob 4-014 Lima M 5.2 # #*$2 0 4000 <b>Eve</b> 9-9x9 Oslo W 5.2 # #*$3 0 -20 Cid  Kyiv M 5.2 # #*";
// The same text as SetUp's default reply.
const std::string kOwnReply = "$12 0 300 x 1-024 Rome W 5.2 # #*";

// ---- The world top ten ---------------------------------------------------------------

TEST_F(RecordForms, TopTenSwitchedOffShowsOnlyTheNotice) {
  // Switched off, the form shows only the notice; no form is created and nothing is asked.
  TopTenOn = 0;
  TAttentionBoxes boxes;
  OpenWorldTopTen();
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), "Redoz Ivu Vod Tournament is temporarily unavailable!");
  EXPECT_EQ(FormServerRead, nullptr);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RecordForms, TopTenPageDrawsTheThreeAnswers) {
  // Queued replies are served in the order the form asks: top list, game count, own places.
  server.QueueReply({200, kTopReply});
  server.QueueReply({200, "$4321#"});
  server.QueueReply({200, kOwnReply});
  QPointer<TFormServerRead> form = ShowTopTen();
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"gid=31", "rgid=31", "gid=31&nick=Ann&city=Rome"}));
  const QImage& page = form->Image2->Picture;
  EXPECT_TRUE(Wrote(page, "1.", 72, 70));
  EXPECT_TRUE(Wrote(page, "Bob", 160, 70));
  EXPECT_TRUE(Wrote(page, "Lima", 310, 70));
  // A server's text is drawn as it stands, never read as markup.
  EXPECT_TRUE(Wrote(page, "<b>Eve</b>", 160, 90));
  EXPECT_TRUE(Wrote(page, "-20", -1, 110));
  EXPECT_TRUE(Wrote(page, "Number of games: 4321", -1, 280));
  EXPECT_TRUE(Wrote(page, "12.", 180, 320));
  EXPECT_TRUE(Wrote(page, "Ann", 240, 320));
  // The own row draws the passport nick Ann, never the "x" the server sent.
  EXPECT_FALSE(Wrote(page, "x"));
  EXPECT_FALSE(Wrote(page, "No Connect"));
  EXPECT_EQ(form->windowTitle().toStdString(), "Redoz Ivu Vod");
  delete form;
}

TEST_F(RecordForms, TopTenWithoutAServerShowsNoConnectTwice) {
  server.SetNeverAnswer();
  // The server ends each wait as the time-out would, once it holds the
  // request.
  TTimeoutOnArrival timeOut(server);
  QPointer<TFormServerRead> form = ShowTopTen();
  // Each of the three requests was given up at its time-out: the form came
  // up, and every request after the first was asked.
  ASSERT_TRUE(form);
  // Three requests cut at time-out, one for each band of the page.
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(timeOut.Cut.size(), 3u);
  const QImage& page = form->Image2->Picture;
  std::vector<int> at;
  for (const TWrite& w : On(page))
    if (w.Text == "No Connect") at.push_back(w.At.y());
  // One notice for the top list at 200 and one for the own places at 380; the missing game count
  // draws nothing.
  EXPECT_EQ(at, (std::vector<int>{200, 380}));
  EXPECT_FALSE(Wrote(page, "Number of games", -1, 280));
  delete form;
}

TEST_F(RecordForms, AnEmptyAddressAsksNothing) {
  // An empty address sends nothing yet still draws the top-list notice.
  TopTenAddr.clear();
  QPointer<TFormServerRead> form = ShowTopTen();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(Wrote(form->Image2->Picture, "No Connect", -1, 200));
  delete form;
}

TEST_F(RecordForms, MalformedCountryCodesDrawNoFlagAndFailNothing) {
  QPointer<TFormServerRead> form = ShowTopTen();
  // The 14×12 area at (100, 72) is where the first row's flag goes, two pixels below the row's
  // text at 70.
  const auto flagArea = [&] { return form->Image2->Picture.copy(100, 72, 14, 12); };
  TWorldTopTenPage page;
  page.TopOk = true;
  page.Top[1].Nick = "Bob";
  page.Top[1].Country = "x";
  // Drawn with the code "x" first, to get the area with no flag.
  form->DrawPage(page);
  const QImage none = flagArea();
  // Each malformed code, the empty one included, must leave the area exactly as "x" did.
  for (const char* code : {"", "1", "1-0a1", "7-001", "1-999", "-----", "1-0012"}) {
    page.Top[1].Country = code;
    form->DrawPage(page);
    EXPECT_EQ(flagArea(), none) << code;
  }
  // A well-formed code changes the area, proving the comparison can see a flag at all.
  page.Top[1].Country = "1-001";
  form->DrawPage(page);
  EXPECT_NE(flagArea(), none);
  delete form;
}

TEST_F(RecordForms, RefreshAsksAgainAndHidesUntilTheTimerTicks) {
  QPointer<TFormServerRead> form = ShowTopTen();
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_TRUE(form->Image3->isVisible());
  Click(form->Image3);
  // All three requests are asked again before Click returns, and the refresh picture hides until
  // Timer1 ticks.
  EXPECT_EQ(server.Requests().size(), 6u);
  EXPECT_FALSE(form->Image3->isVisible());
  // Shortened so the refresh picture comes back well within the wait.
  form->Timer1->SetInterval(30);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Image3->isVisible(); }, 60000));
  delete form;
}

TEST_F(RecordForms, PassportChangeAsksForTheNewNicksPlaces) {
  int opened = 0;
  PassportOpener = [&] {
    ++opened;
    Nick = "Zed";
    City = "Riga";
  };
  QPointer<TFormServerRead> form = ShowTopTen();
  ASSERT_TRUE(form->Button2->isEnabled());
  // Cleared so that only the requests made after the passport dialog are compared.
  server.ClearRequests();
  Click(form->Button2);
  EXPECT_EQ(opened, 1);
  // The own-places request carries the nick and city the dialog just set.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"gid=31", "rgid=31", "gid=31&nick=Zed&city=Riga"}));
  delete form;
}

TEST_F(RecordForms, TopTenOpensModallyAndEscClosesIt) {
  bool checked = false;
  // The check runs from WhenUp's timer inside OpenWorldTopTen's modal loop; Esc ends that loop, so
  // checked is already true when the call returns.
  WhenUp(FormServerRead, [&] {
    checked = true;
    QTest::keyClick(FormServerRead, Qt::Key_Escape);
  });
  OpenWorldTopTen();
  EXPECT_TRUE(checked);
  // A short wait lets the deferred deletion clear the global pointer.
  QTest::qWait(20);
  EXPECT_EQ(FormServerRead, nullptr);
}

// ---- The result sending form --------------------------------------------------------------

TEST_F(RecordForms, SendIsEnabledByThePassport) {
  // atShow is Send's state when the form first shows; afterDialog is its state after the passport
  // button with an opener that changes nothing.
  struct Case {
    const char* what;
    AnsiText nick, city;
    bool atShow, afterDialog;
  };
  // A nick of non-Latin bytes passes at show but disables Send after the dialog, while such a city
  // passes both; a blank, a one-letter city or a 13-letter nick disable Send from the start.
  const Case cases[] = {
      {"good nick and city", "Ann", "Rome", true, true},
      {"Cyrillic nick: doubtful", "\xC8\xE2\xE0\xED", "Rome", true, false},
      {"Cyrillic city stays allowed", "Ann", "\xCC\xEE\xF1\xEA\xE2\xE0", true, true},
      {"blank in the nick", "A b", "Rome", false, false},
      {"one-letter city", "Ann", "R", false, false},
      {"13-letter nick", "Abcdefghijklm", "Rome", false, false},
  };
  for (const Case& c : cases) {
    Nick = c.nick;
    City = c.city;
    PassportOpener = [] {};
    QPointer<TFormServerWrite> form = new TFormServerWrite;
    form->show();
    EXPECT_EQ(form->Button1->isEnabled(), c.atShow) << c.what;
    // The SendAllowed global matches the button's state at show.
    EXPECT_EQ(SendAllowed, c.atShow) << c.what;
    Click(form->Button2);
    EXPECT_EQ(form->Button1->isEnabled(), c.afterDialog) << c.what;
    delete form;
  }
  // Checking the passport never sends anything.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RecordForms, TheDefaultNickOpensThePassportAtTheFirstShowing) {
  Nick = "Incognito";
  City = "R";  // rates bad: Send stays as computed before the dialog
  int opened = 0;
  PassportOpener = [&] {
    ++opened;
    Nick = "Boris";
    City = "Minsk";
  };
  QPointer<TFormServerWrite> form = new TFormServerWrite;
  form->show();
  // The passport opens after show returns, so the test waits for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 60000));
  QTest::qWait(20);
  // The card is redrawn with the nick and city the dialog set.
  EXPECT_TRUE(Wrote(form->Image2->Picture, "Boris"));
  EXPECT_TRUE(Wrote(form->Image2->Picture, "Minsk"));
  EXPECT_FALSE(form->Button1->isEnabled());
  // A second showing of the same form asks no more.
  form->hide();
  form->show();
  QTest::qWait(20);
  EXPECT_EQ(opened, 1);
  delete form;
}

TEST_F(RecordForms, SendPostsTheScoreAndShowsThePlace) {
  // A negative score is posted and drawn as it stands.
  WorldScore = -120;
  server.SetReply({200, "ok$17#"});
  int opened = 0;
  PassportOpener = [&] { ++opened; };
  QPointer<TFormServerWrite> form = new TFormServerWrite;
  form->show();
  const QImage& card = form->Image2->Picture;
  EXPECT_TRUE(Wrote(card, "-120", -1, 257));
  // No place is drawn before a send.
  EXPECT_FALSE(Wrote(card, "Your place:"));
  ASSERT_TRUE(form->Button1->isEnabled());
  Click(form->Button1);
  ASSERT_EQ(server.Requests().size(), 1u);
  // Field order in the posted body is fixed.
  EXPECT_EQ(server.Requests()[0].Body,
            "gid=31&nick=Ann&city=Rome&country=1-024&score=-120&R7=W&R8=5.2&R9=#&R10=#*");
  EXPECT_EQ(WorldPlace, 17);
  EXPECT_TRUE(ResultSent);
  // After a successful send the button stays disabled, so the same result cannot be sent twice.
  EXPECT_FALSE(form->Button1->isEnabled());
  EXPECT_TRUE(Wrote(card, "Your place:", -1, 295));
  EXPECT_TRUE(Wrote(card, "17", -1, 317));
  // Once sent, a visit to the passport does not enable Send again.
  Click(form->Button2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(form->Button1->isEnabled());
  delete form;
}

TEST_F(RecordForms, AFailedSendSaysSoAndLetsThePlayerTryAgain) {
  TAttentionBoxes boxes;
  // Two failures: a 200 reply without a place number, and a 500 status even though its body holds
  // a place.
  for (const TFakeReply& reply : {TFakeReply{200, "no number"}, TFakeReply{500, "$3#"}}) {
    server.SetReply(reply);
    QPointer<TFormServerWrite> form = new TFormServerWrite;
    form->show();
    // Cleared after show so that only boxes raised by the click are counted.
    boxes.Lines.clear();
    Click(form->Button1);
    ASSERT_EQ(boxes.Lines.size(), 1) << reply.Body;
    EXPECT_EQ(boxes.Lines[0].toStdString(), "Unable to write the result of the game!");
    EXPECT_EQ(WorldPlace, -1);
    EXPECT_FALSE(ResultSent);
    // Send stays enabled, so the player can try again.
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_FALSE(Wrote(form->Image2->Picture, "Your place:"));
    delete form;
  }
}

TEST_F(RecordForms, EscLeavesTheResultFormOpenCloseClosesIt) {
  bool checked = false;
  // Esc must leave this form open; only Button3 closes it and ends ShowServerWriteForm's modal
  // wait.
  WhenUp(FormServerWrite, [&] {
    QTest::keyClick(FormServerWrite, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_TRUE(FormServerWrite && FormServerWrite->isVisible());
    checked = true;
    Click(FormServerWrite->Button3);
  });
  ShowServerWriteForm();
  EXPECT_TRUE(checked);
  QTest::qWait(20);
  EXPECT_EQ(FormServerWrite, nullptr);

  // The window's close box closes it too.
  WhenUp(FormServerWrite, [&] { FormServerWrite->close(); });
  ShowServerWriteForm();
  QTest::qWait(20);
  EXPECT_EQ(FormServerWrite, nullptr);
  // Opening and closing the form sends no request.
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
