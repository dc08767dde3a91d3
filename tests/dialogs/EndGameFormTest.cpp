// The end-of-game form: each outcome's sound, animation, medal and place
// picture; and a whole cycle of 100 deals played headless to its end, where
// the end of the series opens the form with the place the score took.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMovie>
#include <QTest>

#include "FormsFixture.h"
#include "base/EndGameOutcome.h"
#include "base/Random.h"
#include "deal/AutoPlay.h"
#include "deal/PhaseMachine.h"
#include "platform/ImageControl.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "table/TableDecor.h"
#include "table/TablePictures.h"
#include "ui/ZorCardsButton.h"

namespace {

// Strips trailing spaces only, so a 20-column padded name read back from the club file, such as
// "Member3" plus 13 spaces, compares as "Member3".
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class EndGame : public FormsTest {
 protected:
  // The medal with the place picture over it, as the scroll holds them.
  static QImage MedalOf(const QImage& scroll) { return scroll.copy(EndGameMedalX, EndGameMedalY, 104, 150); }
  // Draws the medal the way the form is expected to draw it: scroll background on a 450x570
  // canvas, then GMedal, then the place picture of EndGameOutcome(place, 0) at the same spot. It
  // cuts the same 104x150 area as MedalOf, so the comparison is pixel for pixel.
  static QImage ExpectedMedal(int place) {
    TImageControl expected;
    expected.SetBounds(0, 0, 450, 570);
    DrawScrollBackground(expected);
    expected.Canvas.Draw(EndGameMedalX, EndGameMedalY, TablePicture(QStringLiteral("GMedal")));
    expected.Canvas.Draw(EndGameMedalX, EndGameMedalY,
                         TablePicture(QString::fromStdString(EndGameOutcome(place, 0).PlacePicture)));
    return MedalOf(expected.Picture);
  }
  // Loads ":/gif/<name>.gif" from the resources and counts its frames, so the form's movie is
  // checked against the gif the outcome names.
  static int FramesOf(const std::string& gif) {
    QMovie movie(QStringLiteral(":/gif/") + QString::fromStdString(gif) + QStringLiteral(".gif"));
    return movie.frameCount();
  }
};

TEST_F(EndGame, EachOutcomeWithItsAnimationSoundAndMedal) {
  struct TCase {
    int Place;
    const char* Sound;
    int StopFrame;  // -1: it loops
  };
  for (const TCase c : {TCase{1, "WFiBest", 25}, TCase{5, "WFiGood", 24}, TCase{0, "WFiBads", -1}}) {
    SCOPED_TRACE(c.Place);
    // ClubPlace and CycleScore are the globals the form reads when it is shown; Played is cleared
    // so each case sees only its own sound.
    ClubPlace = static_cast<Byte>(c.Place);
    CycleScore = -75;
    Played.clear();
    QImage medal;
    int frames = 0, frame = -1;
    bool stopped = false, visible = false;
    QString title;
    // Registered before ShowEndGameForm because that call is modal and blocks; WhenUp's timer
    // fires inside its event loop, and clicking Ok ends it.
    WhenUp(FormEndGame, [&] {
      title = FormEndGame->windowTitle();
      visible = FormEndGame->RxGIFAn1->isVisible();
      medal = MedalOf(FormEndGame->Image1->Picture);
      QMovie* movie = FormEndGame->RxGIFAn1->movie();
      ASSERT_NE(movie, nullptr);
      frames = movie->frameCount();
      if (c.StopFrame >= 0) {
        // A stopping animation must reach Paused, for place 1 at frame 25, within the limit.
        stopped = WaitFor([movie] { return movie->state() == QMovie::Paused; }, 60000);
      } else {
        // Until the frames begin again (or stop), however slowly they come.
        int last = -1;
        // Returns true once the frame number drops below the last one seen, for example from the
        // last frame back to 0. A movie that leaves Running also returns true, and the case then
        // fails on stopped.
        WaitFor([movie, &last] {
          if (movie->state() != QMovie::Running) return true;
          const int now = movie->currentFrameNumber();
          const bool again = now < last;
          last = now;
          return again;
        });
        stopped = movie->state() != QMovie::Running;
      }
      frame = movie->currentFrameNumber();
      QTest::mouseClick(FormEndGame->Button1, Qt::LeftButton);
    }, true);
    ShowEndGameForm();
    EXPECT_EQ(title, "The completion of game");
    EXPECT_TRUE(visible);
    EXPECT_EQ(Played, std::vector<std::string>{c.Sound});
    EXPECT_EQ(frames, FramesOf(EndGameOutcome(c.Place, 0).Gif));
    EXPECT_EQ(stopped, c.StopFrame >= 0);
    // For the looping case stopped is false, so both sides are -1; otherwise the frame must equal
    // StopFrame.
    EXPECT_EQ(stopped ? frame : -1, c.StopFrame);
    EXPECT_EQ(medal, ExpectedMedal(c.Place));
    // "Ok" took the picture away.
    EXPECT_EQ(FormEndGame->RxGIFAn1->movie(), nullptr);
  }
}

TEST_F(EndGame, StillFramesWithoutAnimationsAndSilenceWithoutSounds) {
  GifOn = 0;
  SoundOn = 0;
  for (const auto& [place, still] : {std::pair{1, 25}, {7, 24}, {0, 3}}) {
    ClubPlace = static_cast<Byte>(place);
    int frame = -1;
    bool running = true;
    WhenUp(FormEndGame, [&] {
      QMovie* movie = FormEndGame->RxGIFAn1->movie();
      ASSERT_NE(movie, nullptr);
      // Never true, so this only spins the event loop for 300 ms, long enough for a running movie
      // to move off its still frame.
      WaitFor([] { return false; }, 300);
      frame = movie->currentFrameNumber();
      running = movie->state() == QMovie::Running;
      QTest::keyClick(FormEndGame, Qt::Key_Escape);
    }, true);
    ShowEndGameForm();
    EXPECT_EQ(frame, still) << place;
    EXPECT_FALSE(running) << place;
  }
  EXPECT_TRUE(Played.empty());
}

TEST_F(EndGame, ComingBackToTheWindowDrawsItAndPlaysItsSoundAgain) {
  ClubPlace = 3;
  CycleScore = 420;
  int activations = 0;
  WhenUp(FormEndGame, [&] {
    // Another window takes the focus for a moment, then the form has it back.
    auto* other = new QDialog(FormEndGame);
    other->show();
    other->activateWindow();
    EXPECT_TRUE(WaitFor([&] { return other->isActiveWindow(); }));
    delete other;
    FormEndGame->activateWindow();
    EXPECT_TRUE(WaitFor([] { return FormEndGame->isActiveWindow(); }));
    activations = static_cast<int>(Played.size());
    FormEndGame->close();
  }, true);
  ShowEndGameForm();
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(Played, (std::vector<std::string>{"WFiGood", "WFiGood"}));
}

// ---- A whole cycle --------------------------------------------------------------------

TEST_F(EndGame, AHundredDealCycleEndsWithTheFormOfItsPlace) {
  UseWindowSize(1);
  MusicOn = 0;
  FlyCards = 0;
  ApplyDefaultConventions(Conv());
  // A club whose top ten spreads over the scores a cycle can reach: the
  // cycle takes a place of the ten, and the ten move down for it.
  const int32_t top[11] = {0, 600, 300, 100, 0, -100, -200, -400, -700, -1000, -1500};
  TPlayersLines lines = MakeNewPlayersFile('0', "abc");
  for (int k = 1; k <= 10; ++k) {
    AnsiText name = "Member" + std::to_string(k);
    name.resize(20, ' ');
    const std::string score = std::to_string(top[k]);
    lines[static_cast<size_t>(5 + k)] = name + AnsiText(6 - score.size(), ' ') + score;
  }
  // Stamped after all ten lines are written, so the checksum covers the new table.
  StampChecksum(lines);
  ASSERT_TRUE(WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(lines)));
  PlayerSlot() = 6;
  PlayerName() = "Tester              ";
  PlayerPasswordCode() = EncodePassword("t");

  TAutoPlayerPort player;
  SetTablePort(&player);
  SeedRandom(100);
  StartSeries();
  // The loop stops early on a failure, and "Next game" is pressed after every deal but the 100th,
  // which ends the series.
  for (int deal = 1; deal <= 100 && !HasFailure(); ++deal) {
    const TAutoDealReport report = PlayDealAutomatically(player);
    ASSERT_TRUE(report.Finished) << deal;
    if (deal < 100) ActionButtonClick();  // "Next game"
  }
  ASSERT_EQ(GameState().DealNumber, 100);
  const int32_t score = GameState().ScoreTotal;
  int expected = 0;
  // Counting down leaves the smallest k whose score the cycle reaches. A score of 150 gives 3,
  // since 300 is above it and 100 is not. A score below -1500 leaves 0, which the ASSERT_GE
  // rejects.
  for (int k = 10; k >= 1; --k)
    if (top[k] <= score) expected = k;

  OnShowEndGameForm = [] { ShowEndGameForm(); };
  int shownPlace = -1;
  int32_t shownScore = 0;
  QImage medal;
  WhenUp(FormEndGame, [&] {
    shownPlace = ClubPlace;
    shownScore = CycleScore;
    medal = MedalOf(FormEndGame->Image1->Picture);
    QTest::mouseClick(FormEndGame->Button1, Qt::LeftButton);
  }, true);
  // The form is expected to come up inside this call through OnShowEndGameForm, where the WhenUp
  // check reads the place and score it shows.
  Button8Click();  // "Exit to menu"
  SetTablePort(nullptr);
  OnShowEndGameForm = nullptr;

  ASSERT_GE(expected, 1) << "score " << score;
  EXPECT_EQ(shownPlace, expected) << "score " << score;
  EXPECT_EQ(shownScore, score);
  EXPECT_EQ(Played, std::vector<std::string>{EndGameOutcome(expected, score).Sound});
  EXPECT_EQ(medal, ExpectedMedal(expected));
  EXPECT_EQ(MenuMode, 1);
  // The cycle's score stands in the club's top ten at its place.
  const auto after = ReadPlayersFile(ExeDir + ClubFileName);
  ASSERT_TRUE(after);
  std::vector<std::string> names, expectedNames;
  for (int k = 1; k <= 10; ++k) {
    names.push_back(TrimRight((*after)[static_cast<size_t>(5 + k)].substr(0, 20)));
    expectedNames.push_back("Member" + std::to_string(k));
  }
  // Tester goes in at the expected place and the last member drops off. With place 3: Member1,
  // Member2, Tester, then Member3 to Member9.
  expectedNames.insert(expectedNames.begin() + (expected - 1), "Tester");
  expectedNames.pop_back();
  EXPECT_EQ(names, expectedNames);
}

}  // namespace
