// Every other picture of the program: table panels, stars, bubbles, frames,
// button caps, icons, title and caption pictures, the logo, animations and
// cursors.
#pragma once

#include <functional>
#include <vector>

void AddDecorJobs(std::vector<std::function<void()>>& jobs);

// The country flags of the passport, one strip of 14 by 12 flags per
// continent.
void AddFlagJobs(std::vector<std::function<void()>>& jobs);

// The radio's picture library: on and off pictures, volume scale, frame and
// the station logos.
void AddRadioJobs(std::vector<std::function<void()>>& jobs);

// The calendar library: its string table of holiday lines, the leaf, the
// signs of the zodiac, the animals of the year and the holidays' pictures.
void AddCalendarJobs(std::vector<std::function<void()>>& jobs);
