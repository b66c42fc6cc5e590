#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

constexpr int kRunTimeLimitMs = 240'000;
// A picture whose pixels (sampled on this grid) all have one colour shows nothing.
constexpr int kSampleStep = 8;

const char* const kVariants[] = {"light-wide", "light-narrow", "dark-wide", "dark-narrow"};

// The scenes of the shell, home, exams and settings, and the states of the other screens that
// a picture must show: the sheet detail with its image, its manual-corner button, its rescan
// spinner and message; the single-image result's flagged-question lines, its picker busy and
// failing; the batch page without readable files, filtered and searched; the empty filters; the
// exam filters; the webhook once set.
const char* const kOwnScenes[] = {
    "shell-home",
    "shell-home-empty",
    "shell-exams",
    "shell-results",
    "shell-settings",
    "scan-hub-sheet",
    "about-dialog",
    "exams-create-dialog",
    "settings-webhook-dialog",
    "home-empty",
    "sheet-detail-original-layer",
    "sheet-detail-manual-corners",
    "sheet-detail-rescanning",
    "sheet-detail-rescan-done-message",
    "sheet-detail-rescan-failed-message",
    "single-scan-overlay",
    "single-scan-picking",
    "single-scan-picker-failed",
    "batch-scan-running",
    "batch-scan-no-supported-files",
    "batch-scan-suspect-filter",
    "batch-scan-search",
    "results-filter-empty",
    "sheet-detail-filter-empty",
    "exams-filter-ktt",
    "settings-webhook-set",
};

bool showsSomething(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += kSampleStep) {
        for (int x = 0; x < image.width(); x += kSampleStep) colours.insert(image.pixel(x, y));
    }
    return colours.size() > 1;
}

// One run of the program for all checks: it renders every scene, which takes a while.
TEST(ScreenshotRun, WritesEveryScenePictureInBothThemesAndSizesAndNoneIsBlank) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QProcess kavrix;
    kavrix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kavrix.start(QStringLiteral(KAVRIX_EXECUTABLE), {QStringLiteral("--screenshots"), directory.path()});
    ASSERT_TRUE(kavrix.waitForFinished(kRunTimeLimitMs));
    EXPECT_EQ(kavrix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kavrix.exitCode(), 0);

    for (const char* scene : kOwnScenes) {
        for (const char* variant : kVariants) {
            const QString name = QStringLiteral("%1-%2.png").arg(QLatin1String(scene), QLatin1String(variant));
            EXPECT_TRUE(QFile::exists(directory.filePath(name))) << name.toStdString();
        }
    }

    // Each picture shows a state of its own: a copy under another name claims a state that was
    // never shown.
    QHash<QByteArray, QString> pictureWithHash;
    const QStringList pictures = QDir(directory.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& name : pictures) {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        const auto earlier = pictureWithHash.constFind(hash);
        EXPECT_TRUE(earlier == pictureWithHash.constEnd())
            << name.toStdString() << " is the same picture as " << earlier->toStdString();
        pictureWithHash.insert(hash, name);

        const QImage image(directory.filePath(name));
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        const QSize expected = name.endsWith(QStringLiteral("-wide.png")) ? QSize(1280, 800) : QSize(420, 860);
        EXPECT_EQ(image.size(), expected) << name.toStdString();
        EXPECT_TRUE(showsSomething(image)) << name.toStdString();
    }
}

}  // namespace
