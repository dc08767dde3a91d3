// Shared pieces of the asset generator: where generated files go, the list
// of every file of each resource module (for its .qrc), a small pool of
// worker threads, and drawing helpers that several kinds of pictures use.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;

// The modules: the program's own resources and the four libraries.
inline const QString ProgramModule = QStringLiteral("Morvastel");

// Output root, set by main before any job runs.
void SetOutputRoot(const QString& root);
QString OutputRoot();

// Writes a file of a module (path "png/<Name>.png" and the like) and lists it
// for the module's .qrc. Thread-safe; a failed write ends the generator.
void WriteModuleFile(const QString& module, const QString& relPath, const QByteArray& bytes);
void SavePng(const QString& module, const std::string& name, const QImage& image);
void SaveJpeg(const QString& module, const std::string& name, const QImage& image, int quality);
void SaveWav(const QString& module, const std::string& name, const QByteArray& wav);

// Every file written for a module, sorted.
std::vector<QString> ModuleFiles(const QString& module);

// Fails the build with a message.
[[noreturn]] void Fail(const QString& message);

// Runs the jobs on all cores and returns when all are done.
void RunJobs(std::vector<std::function<void()>>& jobs);

// ---- Drawing helpers ----------------------------------------------------------

// A transparent ARGB picture.
QImage NewPicture(int w, int h);

// Suit shapes in a unit box centred on (0, 0), 1 wide and 1 high.
enum class TPipKind { French, German };
QPainterPath SuitShape(int suit, TPipKind kind);  // suit 0 hearts, 1 diamonds, 2 clubs, 3 spades

// A rounded-rectangle path.
QPainterPath RoundedRect(const QRectF& r, double radius);

// A colour mixed toward another: t = 0 a, 1 b.
QColor Mix(const QColor& a, const QColor& b, double t);

// A five-pointed star path centred on c with outer radius r.
QPainterPath StarPath(QPointF c, double r, double inner = 0.45, int points = 5, double turn = 0);

// Deterministic noise in 0..1 for integer coordinates and a seed.
double Hash01(int x, int y, int seed);
// Smooth value noise in 0..1.
double SmoothNoise(double x, double y, int seed);

// A WAV file (16-bit PCM) from samples in -1..1.
QByteArray MakeWav(const std::vector<float>& samples, int rate, int channels = 1);
