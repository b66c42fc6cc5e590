#pragma once

#include "entities/suspect_strip.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kavrix {

// How the suspect resolver words and draws one suspect strip.

// "A", "B", .. for the first `choiceCount` choices, at most five.
QStringList resolverChoiceLetters(int choiceCount);

// "Birden fazla şık işaretli: A + C" for a double mark, "Olası çift işaret (silinmiş/hafif): B / D"
// otherwise; only candidates that have a letter are named. Empty when the strip names fewer than
// two candidates.
QString suspectReasonText(const SuspectStrip& strip, int letterCount);

// One bubble of the small preview of the question.
struct PreviewCircle {
    QColor fill;
    QColor border;
    QColor letter;

    bool operator==(const PreviewCircle&) const = default;
};

// Darkness as read: a fill from transparent to dark slate by the level (clamped to 0..1, 0 for a
// letter beyond the list), with a white letter above the darkness where a grey one gets hard to read.
std::vector<PreviewCircle> levelsPreviewCircles(const std::vector<double>& levels, int letterCount);

// From the grey samples of the strip: byte i × 10 (128 past the end) picks a dark, translucent
// or hollow bubble.
std::vector<PreviewCircle> grayPatchPreviewCircles(const std::vector<std::uint8_t>& patch, int letterCount);

}  // namespace kavrix
