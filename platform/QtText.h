// Our texts (UTF-8 in memory) as Qt's strings, and a word in the language
// chosen: the two conversions every window source makes.
#pragma once

#include <QString>

#include "base/Words.h"

inline QString Q(const UText& text) { return QString::fromStdString(text); }
inline QString Text(const TWordEntry& entry) { return Q(LangText(entry)); }
