/*
 * Turns a strip's raw data into letters, a reason text and preview colours. The functions keep no
 * state, so the same arguments give the same output. Both preview functions return one circle per
 * requested letter and use a default where the levels or the patch are too short; the cap of five
 * letters is applied in resolverChoiceLetters(), not by them.
 */
#include "suspect_resolver_presentation.h"

#include <algorithm>

namespace kavrix {

namespace {

constexpr int kMaxLetters = 5;
constexpr double kWhiteLetterAbove = 0.45;
// The patch holds about ten samples per bubble; the first of each stands for it.
constexpr std::size_t kPatchSamplesPerChoice = 10;
// 128 is even and not divisible by 3, so a bubble without a sample is drawn translucent.
constexpr std::uint8_t kMissingSample = 128;
constexpr double kTranslucentOpacity = 0.4;

const QColor kDarkSlate{0x0F, 0x17, 0x2A};
const QColor kSlateBorder{0x64, 0x74, 0x8B};
const QColor kSlateLetter{0x47, 0x55, 0x69};

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

}  // namespace

QStringList resolverChoiceLetters(int choiceCount) {
    QStringList letters;
    // A zero or negative count gives an empty list.
    for (int i = 0; i < std::min(choiceCount, kMaxLetters); ++i) letters.append(QChar(u'A' + i));
    return letters;
}

QString suspectReasonText(const SuspectStrip& strip, int letterCount) {
    // Candidates are counted before those without a letter are left out.
    if (strip.choices.size() < 2) return {};
    const QStringList letters = resolverChoiceLetters(letterCount);
    QStringList named;
    for (const int choice : strip.choices) {
        if (choice >= 0 && choice < letters.size()) named.append(letters[choice]);
    }
    if (strip.kind == SuspectKind::doubleMark)
        return QStringLiteral("Birden fazla şık işaretli: ") + named.join(QStringLiteral(" + "));
    return QStringLiteral("Olası çift işaret (silinmiş/hafif): ") + named.join(QStringLiteral(" / "));
}

std::vector<PreviewCircle> levelsPreviewCircles(const std::vector<double>& levels, int letterCount) {
    std::vector<PreviewCircle> circles;
    for (int i = 0; i < letterCount; ++i) {
        // The level becomes the fill's alpha, which must lie in 0..1. A level of 0.81 gives a
        // strong fill with a white letter, 0.12 a faint one with a grey letter; exactly 0.45 still
        // keeps the grey.
        const double level = i < static_cast<int>(levels.size()) ? std::clamp(levels[i], 0.0, 1.0) : 0.0;
        circles.push_back(
            {withAlpha(kDarkSlate, level), kSlateBorder, level > kWhiteLetterAbove ? QColor(Qt::white) : kSlateLetter});
    }
    return circles;
}

std::vector<PreviewCircle> grayPatchPreviewCircles(const std::vector<std::uint8_t>& patch, int letterCount) {
    std::vector<PreviewCircle> circles;
    for (int i = 0; i < letterCount; ++i) {
        const std::size_t position = static_cast<std::size_t>(i) * kPatchSamplesPerChoice;
        const int sample = position < patch.size() ? patch[position] : kMissingSample;
        // The remainder decides, and 3 is tested first: 60 divides by both and is dark, 200 is
        // translucent, 205 is hollow.
        if (sample % 3 == 0) {
            circles.push_back({kDarkSlate, kDarkSlate, Qt::white});
        } else if (sample % 2 == 0) {
            circles.push_back({withAlpha(kSlateLetter, kTranslucentOpacity), kSlateBorder, kSlateLetter});
        } else {
            circles.push_back({Qt::transparent, kSlateBorder, kSlateLetter});
        }
    }
    return circles;
}

}  // namespace kavrix
