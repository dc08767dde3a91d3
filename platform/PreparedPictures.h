// Pictures of the program's resources decoded ahead of their first use, on
// a thread beside the window: what the window shows at once when the title
// ends (the table's background, the menu's captions, the card deck) takes
// the window's thread long enough to be felt when it is decoded then. Each
// prepared picture is handed over once, to the first that asks for it; one
// that was not prepared is decoded when asked, as before.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "platform/Resources.h"

struct TPictureRequest {
  QString Module;
  TResourceKind Kind = TResourceKind::Png;  // Png or Jpeg
  QString Name;
  QImage::Format Format = QImage::Format_ARGB32;  // what the picture is converted to
};

// Starts decoding the pictures beside the window (one already waiting or
// decoded is passed over).
void PreparePictures(const std::vector<TPictureRequest>& requests);

// The picture, in its format: the prepared one (waited for while it is
// being decoded), else decoded now, one still waiting its turn too; null
// when the module has no such picture or it cannot be read.
QImage DecodedPicture(const TPictureRequest& request);
