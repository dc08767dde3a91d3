// F1 in the windows that open over the table and the menu: the bidding
// dialog, the radio dialog, the advert banners and the thanks form each open
// the help at their own topic, and the help has a page for it.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "ScreensFixture.h"
#include "dialogs/Help.h"
#include "dialogs/ThankForm.h"
#include "online/AdvertForm.h"
#include "online/RadioDialog.h"
#include "table/BiddingDialog.h"
#include "ui/HelpKey.h"

namespace {

class HelpKeysTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    HelpTopicOpener = [this](int topic) {
      topics_.push_back(topic);
      return true;
    };
  }
  void TearDown() override {
    HelpTopicOpener = nullptr;
    ScreensTest::TearDown();
  }

  // The topics F1 opened in window, shown and active.
  std::vector<int> PressF1(QWidget& window) {
    topics_.clear();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
    QTest::keyClick(window.windowHandle(), Qt::Key_F1);
    window.hide();
    return topics_;
  }

  std::vector<int> topics_;
};

TEST_F(HelpKeysTest, F1OpensEachWindowsTopic) {
  WritePlayersFile();
  form->show();
  const struct {
    const char* Window;
    std::function<std::unique_ptr<QWidget>()> Make;
    int Topic;
    const char* Page;
  } cases[] = {
      {"bidding", [this] { return std::make_unique<TFormTorg>(form.get()); }, 5, "deal.html#bidding"},
      {"radio", [this] { return std::make_unique<TFormRadio>(form.get()); }, RadioHelpTopic, "online.html#radio"},
      {"adverts", [this] { return std::make_unique<TFormAdv>(form.get()); }, AdvertsHelpTopic, "online.html"},
      {"thanks", [this] { return std::make_unique<TFormThank>(form.get()); }, 40, "dialogs.html#about"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QWidget> window = c.Make();
    EXPECT_EQ(PressF1(*window), std::vector<int>{c.Topic}) << c.Window;
    EXPECT_EQ(HelpPageOfTopic(c.Topic).toStdString(), c.Page) << c.Window;
  }
}

}  // namespace
