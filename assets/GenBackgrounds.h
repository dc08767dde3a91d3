// Table backgrounds: ten pictures in seven colours, in the small and large
// window sizes; picture 2 in colour 0 is the program's own.
#pragma once

#include <QImage>
#include <functional>
#include <vector>

QImage DrawBackground(int picture, int color, int w, int h);
void AddBackgroundJobs(std::vector<std::function<void()>>& jobs);
