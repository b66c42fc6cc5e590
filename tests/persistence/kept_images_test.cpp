/*
 * Checks which image files the data folder holds for its results. Images in temporary or cache
 * places are copied under the images folder when a result is kept, and the stored result then
 * points to the copies, while the operator's own scan is referred to by path. Clearing, replacing
 * and starting up remove copies that are no longer used. The fixture makes the files, reading()
 * builds results that point to them, and reopen() opens the same data folder again, so most checks
 * see paths read back from the database.
 */
#include "kept_session_fixture.h"

#include "data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kavrix::testing {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    // The parent may not exist yet, as with the cache and leftover folders that tests name in
    // their paths, and QFile does not create directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing path becomes empty text, which fails the startsWith() checks instead of throwing.
QString text(const std::optional<std::string>& path) { return QString::fromStdString(path.value_or(std::string())); }

// The images of a reading: flat and overlay in the system temporary folder, as the engine writes
// them, and the source image in the operator's own folder.
class KeptImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test works with
        // folders that were not created.
        ASSERT_TRUE(_dataFolder.isValid() && _operatorFolder.isValid() && _cache.isValid());
        writeFile(sourcePath(), "kaynak");
        writeFile(_cache.filePath(QStringLiteral("flat_1.jpg")), "duz");
        writeFile(_cache.filePath(QStringLiteral("overlay_1.jpg")), "katman");
    }

    QString sourcePath() const { return _operatorFolder.filePath(QStringLiteral("tarama.jpg")); }

    // The files are the same whatever the id, so two readings share their originals and differ in
    // the copies kept for them.
    OmrSheetResult reading(const std::string& id) const {
        OmrSheetResult result = fullResult(id, sourcePath().toStdString());
        result.flatImagePath = _cache.filePath(QStringLiteral("flat_1.jpg")).toStdString();
        result.overlayImagePath = _cache.filePath(QStringLiteral("overlay_1.jpg")).toStdString();
        return result;
    }

    // Used as a temporary, the store lives until the end of the full statement:
    // reopen().store->addResult(...) opens, writes and closes in one line.
    KeptStore reopen() { return openKeptStore(_dataFolder.path(), std::make_shared<FakeTokenVault>()); }

    QTemporaryDir _dataFolder;
    // Outside the temporary folder: the operator's scans stay where they are.
    QTemporaryDir _operatorFolder{QDir::homePath() + QStringLiteral("/kavrix-test-XXXXXX")};
    QTemporaryDir _cache{QDir::tempPath() + QStringLiteral("/kavrix_omr_cache-XXXXXX")};
    // Computed from _dataFolder, which must therefore stay declared above it.
    const QString _images = data_folder::imagesPath(_dataFolder.path());
};

TEST_F(KeptImagesTest, TemporaryImagesAreCopiedUnderTheDataFolderAndTheOperatorsFileIsReferredToInPlace) {
    reopen().store->addResult(reading("r1"));
    // With the originals gone, the flat image read below can come from nowhere but the copy.
    _cache.remove();

    const KeptStore reopened = reopen();
    const OmrSheetResult& kept = *reopened.store->results().front();
    EXPECT_EQ(QString::fromStdString(kept.imagePath), sourcePath());
    EXPECT_TRUE(text(kept.flatImagePath).startsWith(_images)) << kept.flatImagePath.value_or("");
    EXPECT_TRUE(text(kept.overlayImagePath).startsWith(_images));
    QFile flat(text(kept.flatImagePath));
    ASSERT_TRUE(flat.open(QIODevice::ReadOnly));
    EXPECT_EQ(flat.readAll(), "duz");
}

#ifdef Q_OS_LINUX
// The image cache outlives a reboot but is swept after a week: its images are copied as well.
TEST_F(KeptImagesTest, ImagesOfTheImageCacheAreCopiedToo) {
    QTemporaryDir cacheHome(QDir::homePath() + QStringLiteral("/kavrix-cache-test-XXXXXX"));
    ASSERT_TRUE(cacheHome.isValid());
    // Set before the store opens and the result is added, so that the cache folder looked up by
    // then is this temporary one.
    qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    const QString cached = cacheHome.filePath(QStringLiteral("kavrix_omr_cache/flat_9.jpg"));
    writeFile(cached, "onbellek");
    OmrSheetResult result = reading("r1");
    result.flatImagePath = cached.toStdString();

    reopen().store->addResult(result);
    qunsetenv("XDG_CACHE_HOME");

    // text() returns its own string, so the path outlives the temporary store it was read from.
    const QString kept = text(reopen().store->results().front()->flatImagePath);
    EXPECT_TRUE(kept.startsWith(_images)) << kept.toStdString();
}
#endif

TEST_F(KeptImagesTest, ClearingTheSessionDeletesTheKeptImagesButNeverTheOperatorsFiles) {
    KeptStore store = reopen();
    store.store->addResults({reading("r1"), reading("r2")});
    // Two results give two folders although their originals are the same files, so one result's
    // copies can go without touching the other's.
    ASSERT_EQ(QDir(_images).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    store.store->clearResults();

    EXPECT_TRUE(QDir(_images).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(sourcePath()));
    // The original is still there after both adding and clearing: images are copied out of the
    // cache, not moved.
    EXPECT_TRUE(QFileInfo::exists(_cache.filePath(QStringLiteral("flat_1.jpg"))));
}

TEST_F(KeptImagesTest, ARescanKeepsTheNewImagesAndDropsTheOldOnes) {
    KeptStore store = reopen();
    store.store->addResult(reading("r1"));
    writeFile(_cache.filePath(QStringLiteral("flat_2.jpg")), "yeni");
    OmrSheetResult fresh = reading("r1");
    fresh.flatImagePath = _cache.filePath(QStringLiteral("flat_2.jpg")).toStdString();
    // Goes straight to the keeper, so the open store still holds the old reading. The same id, r1,
    // marks this as a replacement, and the outcome is visible after reopening.
    store.opening.keeper->keepReplacedResults({std::make_shared<const OmrSheetResult>(fresh)});

    const KeptStore reopened = reopen();
    const QString flat = text(reopened.store->results().front()->flatImagePath);
    EXPECT_TRUE(flat.endsWith(QStringLiteral("flat_2.jpg")) && flat.startsWith(_images)) << flat.toStdString();
    const QString folder = QFileInfo(flat).absolutePath();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/flat_1.jpg")));
    // The overlay path did not change in the rescan, so its copy must survive the removal of
    // flat_1.jpg from the same folder.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/overlay_1.jpg")));
}

TEST_F(KeptImagesTest, AResultWhoseKeptImagesAreGoneStillComesBack) {
    reopen().store->addResult(reading("r1"));
    // Removes the copies but leaves the row in the database; missing files must not make a result
    // count as lost.
    QDir(_images).removeRecursively();

    const KeptStore reopened = reopen();
    ASSERT_EQ(reopened.store->results().size(), 1u);
    EXPECT_EQ(reopened.store->results().front()->studentName, reading("r1").studentName);
}

TEST_F(KeptImagesTest, ImagesLeftWithoutAKeptResultAreRemovedAtStart) {
    reopen().store->addResult(reading("r1"));
    // A folder that no result refers to, as a copy leaves behind when its row was not written.
    writeFile(_images + QStringLiteral("/0000-yarim/flat.jpg"), "yarim");

    const KeptStore reopened = reopen();
    EXPECT_FALSE(QFileInfo::exists(_images + QStringLiteral("/0000-yarim")));
    // The clean-up must spare the folder that r1 still uses.
    EXPECT_TRUE(QFileInfo::exists(text(reopened.store->results().front()->flatImagePath)));
}

}  // namespace
}  // namespace kavrix::testing
