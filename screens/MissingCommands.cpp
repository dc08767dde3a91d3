/*
 * Disables the commands whose window has no installed opener. CommandAvailable links six pop-up
 * items of Form1 to their entries in WindowOpeners, and DisableMissingCommands applies it to those
 * items. It checks the three menu buttons against their openers directly. Without Form1 both do
 * nothing; CommandAvailable then reports false.
 */
#include "screens/MissingCommands.h"

#include "table/MainForm.h"
#include "table/OpenersAndHooks.h"

bool CommandAvailable(const QAction* item) {
  if (!Form1 || !item) return false;
  const TForm1& f = *Form1;
  // An item not among these six falls through to true.
  if (item == f.GenCount) return static_cast<bool>(WindowOpeners.GameInfo);
  if (item == f.MSpeed) return static_cast<bool>(WindowOpeners.CardSpeed);
  if (item == f.Book) return static_cast<bool>(WindowOpeners.Statistics);
  if (item == f.About) return static_cast<bool>(WindowOpeners.About);
  if (item == f.MRadio) return static_cast<bool>(WindowOpeners.Radio);
  if (item == f.MChat) return static_cast<bool>(WindowOpeners.Chat);
  return true;
}

void DisableMissingCommands() {
  if (!Form1) return;
  TForm1& f = *Form1;
  for (QAction* item : {f.GenCount, f.MSpeed, f.Book, f.About, f.MRadio, f.MChat})
    if (!CommandAvailable(item)) item->setEnabled(false);
  // Buttons are not QActions, so CommandAvailable cannot be asked about them.
  if (!WindowOpeners.TopTen) f.Button9->setEnabled(false);
  if (!WindowOpeners.Options) f.Button10->setEnabled(false);
  if (!WindowOpeners.History) f.BHistory->setEnabled(false);
}
