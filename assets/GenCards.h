// Card faces, suit symbols and backs, drawn by code.
#pragma once

#include <QImage>
#include <functional>
#include <vector>

// Face of rank position 0..8 (six .. ace) and suit 0..3 (hearts, diamonds,
// clubs, spades) of a face set, w by h. Classic faces are opaque and fill
// the whole picture; the others have rounded, transparent corners.
QImage DrawFace(int set, int rank, int suit, int w, int h, bool classic);

// Suit symbol of a face set, size by size, transparent around the symbol.
QImage DrawSuitSymbol(int set, int suit, int size);

// Back 1..10 of a back set, w by h.
QImage DrawBack(int backSet, int back, int w, int h, bool classic);

// Queue the jobs that write every face and symbol, and every back, of the
// program and of the two face libraries.
void AddFaceJobs(std::vector<std::function<void()>>& jobs);
void AddBackJobs(std::vector<std::function<void()>>& jobs);
