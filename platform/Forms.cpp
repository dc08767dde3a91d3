/*
 * Sets up dialog frames and disabled-text colours, pre-paints a window's backing store one band of
 * rows at a time, and centres or finds top-level windows; the functions share no state but
 * MainForm.
 */
#include "platform/Forms.h"

#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QPainter>
#include <QPalette>

void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(clientWidth, clientHeight);
  KeepDisabledTextsReadable(dialog);
}

void KeepDisabledTextsReadable(QWidget* window) {
  QPalette palette = window->palette();
  const QColor grey = QColor::fromRgb(DisabledTextRgb);
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, grey);
  window->setPalette(palette);
}

void PrepareWindowPicture(QWidget* window, int band, int bands) {
  if (!window || !window->isWindow() || !window->isVisible() || bands < 1 || band < 0 || band >= bands) return;
  QBackingStore* store = window->backingStore();
  if (!store) return;
  const QRect area = window->rect();
  // Integer division makes neighbouring bands meet exactly with no row skipped: a height of 100 in
  // 3 bands gives rows 0 to 33, 33 to 66 and 66 to 100.
  const int top = area.height() * band / bands, bottom = area.height() * (band + 1) / bands;
  const QRect rows(area.left(), top, area.width(), bottom - top);
  store->resize(area.size());
  // Only this band's rows are opened for painting, and filling them with the window colour is what
  // writes that part of the store's memory.
  store->beginPaint(rows);
  if (QPaintDevice* picture = store->paintDevice()) {
    QPainter p(picture);
    p.fillRect(rows, window->palette().window());
  }
  store->endPaint();
}

void CentreOnMainForm(QWidget* window) {
  if (MainForm) window->move(MainForm->geometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

QWidget* FindOpenForm(const QString& name) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  // The list is walked from its end, so of several shown windows with the same name the one listed
  // last is returned.
  for (auto it = windows.crbegin(); it != windows.crend(); ++it)
    if ((*it)->isVisible() && (*it)->objectName() == name) return *it;
  return nullptr;
}
