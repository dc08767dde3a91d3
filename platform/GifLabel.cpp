/*
 * Plays a GIF resource in a QLabel through a QMovie read from an in-memory buffer. The label
 * parents the movie and the movie parents the buffer, so freeing the movie frees the buffer too; a
 * replaced or cleared movie is freed only when the label is its parent.
 */
#include "platform/GifLabel.h"

#include <QBuffer>
#include <QLabel>
#include <QMovie>

#include "platform/Resources.h"

bool ShowGifResource(QLabel* label, const QString& name, bool animate, int stillFrame, int stopFrame) {
  if (!label) return false;
  const auto bytes = ReadResource(ProgramResources, TResourceKind::Gif, name);
  if (!bytes) return false;
  auto* buffer = new QBuffer;
  buffer->setData(*bytes);
  buffer->open(QIODevice::ReadOnly);
  auto* movie = new QMovie(buffer, QByteArray("gif"), label);
  buffer->setParent(movie);
  // Without its frames kept a movie that is not running cannot be put on a
  // frame: it would show none.
  movie->setCacheMode(QMovie::CacheAll);
  if (!movie->isValid()) {
    delete movie;
    return false;
  }
  // The old movie is replaced only once the new one has proved valid, so a failed load leaves the
  // label untouched.
  if (QMovie* old = label->movie()) {
    old->stop();
    if (old->parent() == label) old->deleteLater();
  }
  label->setMovie(movie);
  if (animate) {
    if (stopFrame >= 0) {
      const int frames = movie->frameCount();
      // With 10 frames, a stopFrame of 15 stops on frame 9; when the frame count is unknown (0),
      // the asked frame is kept as it is.
      const int last = frames > 0 && stopFrame >= frames ? frames - 1 : stopFrame;
      QObject::connect(movie, &QMovie::frameChanged, movie, [movie, last](int frame) {
        if (frame == last) movie->setPaused(true);
      });
    }
    movie->start();
  } else {
    const int frames = movie->frameCount();
    movie->jumpToFrame(stillFrame >= 0 && (frames <= 0 || stillFrame < frames) ? stillFrame : 0);
  }
  return true;
}

void StopGif(QLabel* label) {
  if (label == nullptr) return;
  if (QMovie* movie = label->movie()) movie->stop();
}

void ClearGif(QLabel* label) {
  if (label == nullptr) return;
  QMovie* movie = label->movie();
  label->clear();
  if (movie) {
    movie->stop();
    if (movie->parent() == label) movie->deleteLater();
  }
}
