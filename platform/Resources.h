// Where the program's resources are found, by kind and name.
//
// A resource is a file <module>/<kind folder>/<Name>.<ext>:
//   sounds  "sounds/<Name>.wav"   WAV sounds ("WDiPass", "WOpenFo", ...)
//   jpeg    "jpeg/<Name>.jpg"     JPEG pictures (table backgrounds)
//   png     "png/<Name>.png"      PNG pictures
//   gif     "gif/<Name>.gif"      animated pictures
//   cursor  "cursors/<Name>.png"  cursors: frames side by side in one PNG
//                                 whose text keys give "HotX", "HotY",
//                                 "Frames" and "DelayMs"
//   text    "text/<Name>.txt"     texts (a library's string table)
// The module is ProgramResources (":", the resources compiled into the
// program) or the root under which a resource library was registered
// (":/ZorBackG03"); any folder works too, which is how tests supply their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

enum class TResourceKind { Sound, Jpeg, Png, Gif, Cursor, Text };

// The module of the program's own resources; tests point it at a folder.
inline QString ProgramResources = QStringLiteral(":");

QString ResourcePath(const QString& module, TResourceKind kind, const QString& name);

// The program's own resources are the file Morvastel.rcc in the program's
// folder (made by the build beside the executable); this registers it at the
// root, so ProgramResources ":" reads from it. False when it is missing.
bool RegisterProgramResources(const QString& programFolder);

// The bytes of a resource, or nothing when the module has no such resource.
std::optional<QByteArray> ReadResource(const QString& module, TResourceKind kind, const QString& name);
