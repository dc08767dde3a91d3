// The program's mouse cursors: the animated ones made in memory from the
// resources, and controls taking the system's or the program's cursor by
// number.
#include "ui/ProgramCursors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "base/State.h"
#include "support/GeneratedAssets.h"

namespace {

class ProgramCursors : public ::testing::Test {
 protected:
  void SetUp() override {
    savedResources_ = ProgramResources;
    savedExeDir_ = ExeDir;
    ASSERT_TRUE(UseGeneratedResources());
    control = std::make_unique<QWidget>();
  }
  void TearDown() override {
    control.reset();
    ProgramResources = savedResources_;
    ExeDir = savedExeDir_;
  }
  std::unique_ptr<QWidget> control;

 private:
  QString savedResources_;
  UText savedExeDir_;
};

TEST_F(ProgramCursors, AnimatedCursorsComeFromMemory) {
  const std::shared_ptr<TAnimCursor> hand = LoadAnimCursor(QStringLiteral("CURHAND"));
  ASSERT_TRUE(hand);
  EXPECT_GT(hand->Frames().size(), 1u);
  EXPECT_GT(hand->DelayMs(), 0);
  hand->Apply(control.get());
  EXPECT_EQ(control->cursor().pixmap().toImage(), hand->Frames()[0].pixmap().toImage());
  hand->Step();
  EXPECT_EQ(hand->CurrentFrame(), 1);
  EXPECT_EQ(control->cursor().pixmap().toImage(), hand->Frames()[1].pixmap().toImage());
  EXPECT_EQ(control->cursor().hotSpot(), hand->Frames()[1].hotSpot());
  // Nothing is written to the program folder.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(ExeDir) + "AnimCards.ani"));
  EXPECT_THROW(LoadAnimCursor(QStringLiteral("CURNONE")), std::runtime_error);
}

TEST_F(ProgramCursors, ControlsTakeCursorsByNumber) {
  SetControlCursor(control.get(), CrHandPoint);
  EXPECT_EQ(control->cursor().shape(), Qt::PointingHandCursor);
  RegisterProgramCursors();
  SetControlCursor(control.get(), HandCursors[1]);
  EXPECT_EQ(control->cursor().shape(), Qt::BitmapCursor);
  SetControlCursor(control.get(), ArrowCursors[0]);
  EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
  // The hand's frames no longer reach the control: a timer of twice the
  // hand's frame time, started now in the same event loop, comes after the
  // next frame the hand would show, however late both come.
  bool framePassed = false;
  QTimer::singleShot(2 * LoadAnimCursor(QStringLiteral("CURHAND"))->DelayMs(), Qt::PreciseTimer,
                     [&framePassed] { framePassed = true; });
  ASSERT_TRUE(QTest::qWaitFor([&framePassed] { return framePassed; }, 60000));
  EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
