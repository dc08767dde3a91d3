// The "Attention" box: the program's own modal message window with up to two
// lines of text and an optional link line (a web page or a mail address)
// that opens on a click, for notices where a plain message box could not
// point anywhere.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TImageControl;

// F1 in the box opens the help at this topic.
inline constexpr int AttentionHelpTopic = 45;

// The texts of the box now or last shown.
inline QString LinkText1, LinkText2, LinkTarget;

class TFormLink : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLink(QWidget* parent = nullptr);

  TImageControl* Image1;  // the attention picture
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;  // the link line
  QPushButton* Button1;

  // Widens the box for long texts and shows the non-empty lines.
  void FormShow();
  // Hands the link line to the desktop; the box stays open.
  void Label3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the box modally with the two lines and the link (any may be empty)
// and returns when it is closed. Only an http, https or mailto link opens;
// any other link text is shown as plain text.
void ShowLinkMessage(const QString& line1, const QString& line2, const QString& link);
