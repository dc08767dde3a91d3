/*
 * Adapts message-box texts and buttons to the program's word table.
 */
#include "ui/MessageBoxText.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "base/Words.h"

QString ShownLineBreaks(const UText& text) {
  // Only the LF CR order is replaced; a lone LF, or a CR LF, stays as it is.
  return QString::fromStdString(text).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

void CaptionMessageBoxButtons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const TWordEntry*> buttons[] = {
      {QMessageBox::Yes, &TxtYes}, {QMessageBox::No, &TxtNo}, {QMessageBox::Cancel, &TxtCancel}};
  for (const auto& [which, text] : buttons)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromStdString(LangText(*text)));
}
