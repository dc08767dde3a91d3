// The about box and the thanks form: their texts in the language in force,
// their links, their animations, and the thanks form made anew at every
// opening.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTest>
#include <set>

#include "FormsFixture.h"
#include "base/Words.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ThankForm.h"
#include "platform/ExternalLink.h"
#include "platform/ImageControl.h"
#include "table/TablePictures.h"
#include "shell/WindowCommands.h"

namespace {

// Before each test it makes a fresh about box and catches every external link. After each test it
// deletes the box, so no test sees the state of another.
class AboutThankTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Link clicks never reach the desktop. Each URL is stored as text, and the answer is
    // LinkAccepted, which a test sets to false when the opener must refuse.
    SetExternalLinkOpener([this](const QUrl& url) {
      Links.push_back(url.toString());
      return LinkAccepted;
    });
    // The box is created here and deleted in TearDown, and the global pointer is set back to null
    // so the next SetUp starts with none.
    CreateFormAbout();
  }
  void TearDown() override {
    SetExternalLinkOpener(nullptr);
    delete FormAbout;
    FormAbout = nullptr;
    // Cleared so that an observer which captures a test's local variables cannot be called after
    // that test has ended.
    CanvasTextObserver = nullptr;
    FormsTest::TearDown();
  }
  // Builds the expected cap picture as a 250×44 image. It is filled with the Button colour of
  // ImageCap's palette, and the named table picture is stretched over the whole rectangle.
  // Comparing whole images makes any change in size, background or scaling fail the test.
  static QImage Stretched(const QString& name) {
    QImage image(250, 44, QImage::Format_RGB32);
    image.fill(FormAbout->ImageCap->palette().color(QPalette::Button));
    TCanvas canvas(&image);
    canvas.StretchDraw(image.rect(), TablePicture(name));
    return image;
  }
  std::vector<QString> Links;
  bool LinkAccepted = true;
};

TEST_F(AboutThankTest, TheAboutBoxShowsTheRussianTextsAfterASwitch) {
  FormAbout->show();
  EXPECT_EQ(FormAbout->windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(FormAbout->Label7->text(), QStringLiteral("The author of idea:"));
  EXPECT_EQ(FormAbout->Label10->toolTip(), QStringLiteral("More in detail in the help"));
  EXPECT_EQ(FormAbout->Label9->toolTip(), QStringLiteral("Подробнее в помощи"));
  EXPECT_EQ(FormAbout->ImageCap->Picture, Stretched(QStringLiteral("CapEng")));
  FormAbout->hide();

  // The language switch takes effect on the next show, which is why the box is hidden and shown
  // again before the texts are checked.
  LangIndex = 1;
  FormAbout->show();
  EXPECT_EQ(FormAbout->windowTitle(), QStringLiteral("О Программе"));
  EXPECT_EQ(FormAbout->Label3->text(), QStringLiteral("14 Февраля, 2018"));
  EXPECT_EQ(FormAbout->Label7->text(), QStringLiteral("Автор идеи:"));
  EXPECT_EQ(FormAbout->Label8->text(), QStringLiteral("Популярная русская игра"));
  EXPECT_EQ(FormAbout->Label11->text(), QStringLiteral("Официальный сайт:"));
  EXPECT_EQ(FormAbout->Label12->text(), QStringLiteral("Электронная почта:"));
  EXPECT_EQ(FormAbout->Label10->toolTip(), QStringLiteral("Подробнее в помощи"));
  EXPECT_EQ(FormAbout->Label9->toolTip(), QStringLiteral("Подробнее в помощи"));
  EXPECT_EQ(FormAbout->Label2->text(), QStringLiteral("V 5.2"));
  EXPECT_EQ(FormAbout->ImageCap->Picture, Stretched(QStringLiteral("CapRus")));
  EXPECT_NE(Stretched(QStringLiteral("CapRus")), Stretched(QStringLiteral("CapEng")));
  FormAbout->hide();
}

TEST_F(AboutThankTest, EscapeOrOkClosesTheAboutBoxAndStopsItsAnimations) {
  FormAbout->show();
  // This is an ASSERT because the following lines call movie() through the pointer.
  ASSERT_NE(FormAbout->RxGIFAn1->movie(), nullptr);
  EXPECT_EQ(FormAbout->RxGIFAn1->movie()->state(), QMovie::Running);
  EXPECT_EQ(FormAbout->RxGIFAn2->movie()->state(), QMovie::Running);
  QTest::keyClick(FormAbout, Qt::Key_Escape);
  EXPECT_FALSE(FormAbout->isVisible());
  EXPECT_NE(FormAbout->RxGIFAn1->movie()->state(), QMovie::Running);
  EXPECT_NE(FormAbout->RxGIFAn2->movie()->state(), QMovie::Running);

  FormAbout->show();
  EXPECT_EQ(FormAbout->RxGIFAn1->movie()->state(), QMovie::Running);
  QTest::mouseClick(FormAbout->Button1, Qt::LeftButton);
  EXPECT_FALSE(FormAbout->isVisible());

  // With GifOn at zero, showing the box leaves the animations stopped on frame 0.
  GifOn = 0;
  FormAbout->show();
  EXPECT_NE(FormAbout->RxGIFAn1->movie()->state(), QMovie::Running);
  EXPECT_EQ(FormAbout->RxGIFAn1->movie()->currentFrameNumber(), 0);
  FormAbout->hide();
}

TEST_F(AboutThankTest, TheSiteAndMailLinksGoToTheDesktop) {
  std::set<QString> sites;
  // The site text is read after each of 40 showings. The set must end up equal to exactly the two
  // entries of AboutSiteAddresses, so both have to appear within those showings, and nothing else
  // may appear.
  for (int i = 0; i < 40; ++i) {
    FormAbout->show();
    sites.insert(FormAbout->LabelSite->text());
    FormAbout->hide();
  }
  EXPECT_EQ(sites, (std::set<QString>{QLatin1String(AboutSiteAddresses[0]), QLatin1String(AboutSiteAddresses[1])}));

  FormAbout->show();
  QTest::mouseClick(FormAbout->LabelSite, Qt::LeftButton);
  QTest::mouseClick(FormAbout->LabelMail, Qt::LeftButton);
  ASSERT_EQ(Links.size(), 2u);
  EXPECT_EQ(Links[0], FormAbout->LabelSite->text());
  // The mail link is "mailto:" followed by AboutMailAddress, and an accepted link produces no
  // message.
  EXPECT_EQ(Links[1], QStringLiteral("mailto:") + QLatin1String(AboutMailAddress));
  EXPECT_TRUE(Messages.empty());

  // No mail program takes it: the player is told, the box stays.
  LinkAccepted = false;
  // When the opener refuses, exactly one message with that text is expected and the box is still
  // visible.
  QTest::mouseClick(FormAbout->LabelMail, Qt::LeftButton);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Auto method failed.");
  EXPECT_TRUE(FormAbout->isVisible());
  FormAbout->hide();
}

TEST_F(AboutThankTest, TheAboutCommandOpensTheBox) {
  // The About opener is routed to ShowAboutForm, so AboutClick goes through the same path as the
  // window command.
  WindowOpeners.About = [] { ShowAboutForm(); };
  bool seen = false;
  // Runs once the box is up: it records whether Label6 contains the author text, then closes the
  // box with Button1.
  WhenUp(FormAbout, [&] {
    seen = FormAbout->Label6->text().contains(QString::fromStdString(LangText(TxtAuthor)));
    FormAbout->Button1->click();
  });
  AboutClick();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Played, std::vector<std::string>{"WOpenFo"});
}

TEST_F(AboutThankTest, TheThanksFormShowsItsServicesAndIsBuiltAnewAtEveryOpening) {
  WindowOpeners.Thanks = [] { ShowThankForm(); };
  LangIndex = 1;
  std::vector<QString> written;
  // The service names and the long thanks sentence are looked for among the texts drawn on
  // canvases, not among the labels, so every drawn text is collected.
  CanvasTextObserver = [&](const QImage*, const QRect&, const QString& text, const QFont&) { written.push_back(text); };
  std::vector<QString> accounts;
  int openings = 0;
  // Requires that no thanks form exists yet. A 10 ms timer waits for the form to be visible, then
  // stops and deletes itself, runs act and presses Escape. After the click the helper waits until
  // FormThank is null again, which shows the form is destroyed when it closes.
  const auto open = [&](const std::function<void(TFormThank*)>& act) {
    ASSERT_EQ(FormThank, nullptr);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      // Ticks that come before the form exists, or while it is still hidden, are skipped.
      if (!FormThank || !FormThank->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      ++openings;
      act(FormThank);
      QTest::keyClick(FormThank, Qt::Key_Escape);
    });
    timer->start(10);
    ImageAdvR1Click();
    ASSERT_TRUE(WaitFor([] { return FormThank == nullptr; }));
  };
  open([&](TFormThank* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Поддержка"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Спасибо за поддержку!"));
    for (QLineEdit* edit : form->Edits) accounts.push_back(edit->text());
    // The overwritten first account is checked on the second opening, where it must show its first
    // text again.
    form->Edits[0]->setText(QStringLiteral("typed over"));
  });
  // Cleared before the second opening, so that written holds only what the first opening drew.
  CanvasTextObserver = nullptr;
  for (const char* service : {"Яндекс.Деньги:", "WebMoney USD:", "WebMoney EURO:", "PayPal Direct:"})
    EXPECT_NE(std::find(written.begin(), written.end(), QString::fromUtf8(service)), written.end()) << service;
  EXPECT_NE(std::find(written.begin(), written.end(), QStringLiteral("Мы долго работали над этой игрой")),
            written.end());
  EXPECT_EQ(accounts, (std::vector<QString>{QStringLiteral("morvastel.example/ym"),
                                            QStringLiteral("morvastel.example/wmz"),
                                            QStringLiteral("morvastel.example/wme"),
                                            QStringLiteral("morvastel.example/pp")}));
  // The second opening knows nothing of the first.
  open([&](TFormThank* form) { EXPECT_EQ(form->Edits[0]->text(), QStringLiteral("morvastel.example/ym")); });
  // Each opening ran its act exactly once, and each one added one entry to Played.
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(Played, (std::vector<std::string>{"WOpenFo", "WOpenFo"}));
}

}  // namespace
