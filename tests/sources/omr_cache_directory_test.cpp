/*
 * Checks where scanned images are cached, that folders and files there are open to their owner
 * alone, and when old images are removed. Most tests first put something in the place of the cache
 * or of a file (nothing, a folder, a link, a plain file), run the code and then compare both the
 * answer and what is left on disk. One test forks a child that gives up root, to see the folder as
 * a second user would. The last two run the readers themselves, so the same rules are checked from
 * the image down to the rejection text.
 */
#include "sources/omr_cache_directory.h"
#include "omr_imaging/file_bytes.h"
#include "omr_imaging/image_encoder.h"
#include "omr_imaging/private_file.h"
#include "sources/batch_folder_scanner_source.h"
#include "sources/mobile_omr_processor.h"
#include "sources/omr_cache_retention.h"
#include "sources/private_directory.h"
#include "sources/reading_rejection.h"
#include "sources/single_image_scan_exception.h"
#include "sources/single_image_scan_source.h"
#include "wait_for.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace kavrix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves as both the user and the group id the child process switches to, and as the ending of the
// cache folder name planted for it.
constexpr uid_t kNobody = 65534;

// lstat describes a link itself instead of what it points to. The mask drops the file type and
// keeps the permission, set-id and sticky bits, so a folder with mode 040700 gives 0700. An entry
// that cannot be read gives 0, which equals none of the expected modes.
mode_t modeOf(const fs::path& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// step looks at it.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid afterwards.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        // A variable that was unset is unset again; putting back an empty string would leave it
        // defined, which is a different state for code that reads it.
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Kept as a pointer without a copy, so the name must outlive the object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

class OmrCacheDirectoryTest : public ::testing::Test {
protected:
    fs::path root() const { return fs::path(_root.path().toStdString()); }

    QTemporaryDir _root;
};

// What can already stand where the cache goes, and what the reader must make of it.
TEST_F(OmrCacheDirectoryTest, TakesOnlyAPrivateFolderOfThisUser) {
    enum class Standing { nothing, ourOpenFolder, ourFolderOthersWrite, link, plainFile };
    struct Case {
        const char* what;
        Standing standing;
        const char* expectedProblemPart;  // empty: usable
    };
    const Case cases[] = {
        {"nothing yet: created private", Standing::nothing, ""},
        {"our own folder others may read: narrowed", Standing::ourOpenFolder, ""},
        {"our own folder others may write into", Standing::ourFolderOthersWrite, "başka kullanıcılar da yazabiliyor"},
        {"a symbolic link to another folder", Standing::link, "sembolik bağlantı"},
        {"a plain file", Standing::plainFile, "klasör değil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = root() / "cache" / c.what;
        const fs::path elsewhere = root() / "elsewhere";
        fs::create_directories(dir.parent_path());
        fs::create_directories(elsewhere);
        // Open to all, so that a mode change made through the link would show: the check at the
        // end of the loop expects 0777 still.
        fs::permissions(elsewhere, fs::perms::all);
        switch (c.standing) {
            case Standing::nothing:
                break;
            case Standing::ourOpenFolder:
                fs::create_directory(dir);
                // Set in a separate step because the umask limits the mode of a newly created
                // folder. From 0755 the folder is expected to end at 0700.
                fs::permissions(dir, static_cast<fs::perms>(0755));
                break;
            case Standing::ourFolderOthersWrite:
                fs::create_directory(dir);
                // Others may write here, and that leads to a refusal, not to a narrowing as with
                // 0755.
                fs::permissions(dir, fs::perms::all);
                break;
            case Standing::link:
                fs::create_directory_symlink(elsewhere, dir);
                break;
            case Standing::plainFile:
                writeText(dir, "not a folder");
                break;
        }

        const std::optional<std::string> problem = preparePrivateDirectory(dir.string());
        if (*c.expectedProblemPart == '\0') {
            EXPECT_EQ(problem, std::nullopt);
            // symlink_status does not follow links, so a link to a folder would not pass as a
            // folder here.
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir)));
            EXPECT_EQ(modeOf(dir), 0700u);
        } else {
            ASSERT_TRUE(problem.has_value());
            // The reason is matched in part, but the full path must appear as well, so the
            // operator can find the entry that is in the way.
            EXPECT_NE(problem->find(c.expectedProblemPart), std::string::npos) << *problem;
            EXPECT_NE(problem->find(dir.string()), std::string::npos) << *problem;
        }
        // What was there is left as it was.
        EXPECT_EQ(modeOf(elsewhere), 0777u);
        fs::remove_all(elsewhere);
    }
}

TEST_F(OmrCacheDirectoryTest, LiesInTheUsersCacheFolderAndIsCreatedPrivate) {
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", (root() / "home-cache").string());
    EXPECT_EQ(omrCacheDirectoryPath(), (root() / "home-cache" / "kavrix_omr_cache").string());
    // Neither folder exists when the test starts. Once this call returns, both levels must be
    // there with mode 0700, the parent as well as the cache itself.
    EXPECT_EQ(omrCacheDirectory(), omrCacheDirectoryPath());
    EXPECT_EQ(modeOf(root() / "home-cache"), 0700u);
    EXPECT_EQ(modeOf(root() / "home-cache" / "kavrix_omr_cache"), 0700u);
}

TEST_F(OmrCacheDirectoryTest, WithoutAWritableHomeCacheUsesAFolderOfItsOwnUidInTheTemporaryFolder) {
    // Several levels are missing here, while the test above lacks just the last folder of
    // XDG_CACHE_HOME. That one is created; this one is given up in favour of TMPDIR.
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", (root() / "no" / "such" / "home").string());
    const ScopedEnvironment temp("TMPDIR", root().string());
    // The effective user id in the name keeps the folders of different users apart in a temporary
    // folder they share.
    EXPECT_EQ(omrCacheDirectoryPath(), (root() / ("kavrix_omr_cache-" + std::to_string(::geteuid()))).string());
}

// What omrCacheDirectory() answers to "nobody": the folder it uses, or why it refuses one.
std::string cacheAnswerAsNobody(const fs::path& cacheHome, const fs::path& temp) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    // A child is needed because root given up with setuid cannot be taken back in the same
    // process. Environment changes stay in the child as well, and it leaves through _exit, so the
    // test's temporary folder is not cleaned up twice.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        ::setenv("TMPDIR", temp.c_str(), 1);
        std::string answer = "used";
        // The order matters: clearing the supplementary groups and changing the group need root,
        // so the user id goes last. With root's groups still in place, the child could have access
        // that nobody lacks.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            answer = "could not become nobody";
        } else {
            try {
                answer = "used " + omrCacheDirectory();
            } catch (const SingleImageScanException& error) {
                answer = error.message();
            }
        }
        (void)!::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    // read returns 0 once no write end is open any more. The parent therefore closes its own copy
    // before this loop; with it open, the loop would wait forever after the child has ended.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

// The shared-machine case: another account planted the cache's name first, hoping to read the
// sheets, swap the images under review or redirect the writes. Run as "nobody" against what root
// left there: a folder open to all, a plain file, a link to a folder of root's.
TEST_F(OmrCacheDirectoryTest, RefusesWhatAnotherUserPlantedUnderItsName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    enum class Planted { openFolder, plainFile, link };
    struct Case {
        const char* what;
        Planted planted;
        const char* expectedProblemPart;
    };
    const Case cases[] = {
        {"a folder open to all", Planted::openFolder, "başka bir kullanıcıya ait"},
        {"a plain file", Planted::plainFile, "klasör değil"},
        {"a link to another folder", Planted::link, "sembolik bağlantı"},
    };
    // QTemporaryDir makes its folder for the owner alone, so nobody could not even reach the
    // planted entry without this.
    fs::permissions(root(), fs::perms::all);
    const fs::path homeOfRoot = root() / "root-home";
    fs::create_directory(homeOfRoot);
    // Closed to nobody, so the cache path below it is out of reach for the child, which must then
    // turn to the name in the temporary folder.
    fs::permissions(homeOfRoot, static_cast<fs::perms>(0700));
    const fs::path target = root() / "roots-folder";
    fs::create_directory(target);
    fs::permissions(target, fs::perms::all);
    // Uses the child's user id, not that of the running test, because the name is worked out in
    // the child after it has changed users.
    const fs::path planted = root() / ("kavrix_omr_cache-" + std::to_string(kNobody));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.planted) {
            case Planted::openFolder:
                fs::create_directory(planted);
                fs::permissions(planted, fs::perms::all);
                break;
            case Planted::plainFile:
                writeText(planted, "not a folder");
                break;
            case Planted::link:
                fs::create_directory_symlink(target, planted);
                break;
        }

        const std::string answer = cacheAnswerAsNobody(homeOfRoot / ".cache", root());

        EXPECT_NE(answer.find(c.expectedProblemPart), std::string::npos) << answer;
        EXPECT_NE(answer.find(planted.string()), std::string::npos) << answer;
        // Nothing was written into what was planted, nor through it.
        if (c.planted == Planted::openFolder) {
            // For a plain file is_empty means a size of zero, and the planted file has text in it,
            // so this check applies to the folder case alone.
            EXPECT_TRUE(fs::is_empty(planted));
        }
        EXPECT_TRUE(fs::is_empty(target));
        EXPECT_EQ(modeOf(target), 0777u);
        // On a link, remove_all deletes the link and leaves its target, so the target folder is
        // still there and the name is free for the next case.
        fs::remove_all(planted);
    }
}

// Covers the four things a new file's name can meet. Only a free name may be written; the others
// must report that the file exists and leave both the name and a link's target as they were.
TEST_F(OmrCacheDirectoryTest, PrivateFilesAreNewOwnerOnlyAndNeverFollowWhatIsThere) {
    enum class Standing { nothing, file, linkToFile, danglingLink };
    struct Case {
        const char* what;
        Standing standing;
        bool expectedWritten;
    };
    const Case cases[] = {
        {"a free name", Standing::nothing, true},
        {"a name taken by a file", Standing::file, false},
        {"a link to another file", Standing::linkToFile, false},
        {"a link to a file not yet there", Standing::danglingLink, false},
    };
    const std::vector<uint8_t> bytes{'j', 'p', 'g'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = root() / c.what;
        const fs::path target = root() / (std::string(c.what) + " target");
        switch (c.standing) {
            case Standing::nothing:
                break;
            case Standing::file:
                writeText(path, "old");
                break;
            case Standing::linkToFile:
                writeText(target, "victim");
                fs::create_symlink(target, path);
                break;
            case Standing::danglingLink:
                // Nothing exists at the target. An open that creates files but does not insist on
                // a new one would follow the link and create the target, which the last check of
                // the loop rules out.
                fs::create_symlink(target, path);
                break;
        }

        const std::error_code error = imaging::writeNewPrivateFile(path, bytes);
        // An error code converts to true on failure, so its negation means that the file was
        // written.
        EXPECT_EQ(!error, c.expectedWritten) << error.message();
        if (c.expectedWritten) {
            EXPECT_EQ(readText(path), "jpg");
            EXPECT_EQ(modeOf(path), 0600u);
        } else {
            // Compared with the portable condition, not a number of the system, so it holds for
            // whichever error category the code carries.
            EXPECT_EQ(error, std::errc::file_exists);
        }
        if (c.standing == Standing::file) {
            EXPECT_EQ(readText(path), "old");
        }
        if (c.standing == Standing::linkToFile) {
            EXPECT_EQ(readText(target), "victim");
        }
        if (c.standing == Standing::danglingLink) {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

// Images are removed a week after they were written, unless a kept result still shows them.
TEST_F(OmrCacheDirectoryTest, RemovesOnlyImagesPastTheRetentionThatNoKeptResultUses) {
    struct Case {
        const char* name;
        std::chrono::hours age;
        bool kept;
        bool expectedRemaining;
    };
    // The ages stand on both sides of the week, 168 hours: 8 days are 192 hours and the image
    // goes, 6 days are 144 and it stays. The kept image is 30 days old, so its place in the set is
    // all that saves it.
    const Case cases[] = {
        {"vis_1_old_flat.jpg", 8 * 24h, false, false},
        {"mob_overlay_1.jpg", 30 * 24h, false, false},
        {"vis_2_kept_overlay.jpg", 30 * 24h, true, true},
        {"vis_3_recent_flat.jpg", 6 * 24h, false, true},
        {"mob_src_4.jpg", 1h, false, true},
    };
    // One moment serves both for dating the files and for the clean-up, so the time the test takes
    // cannot move a file over the limit.
    const auto now = std::chrono::system_clock::now();
    const fs::path dir = root() / "cache";
    fs::create_directory(dir);
    std::set<std::string> kept;
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        writeText(path, "jpeg");
        const auto writtenAt = std::chrono::system_clock::to_time_t(now - c.age);
        const timespec times[2] = {{writtenAt, 0}, {writtenAt, 0}};
        // Sets the access and the modification time, since a file just written would otherwise
        // count as new. The path is absolute, so AT_FDCWD has no effect on where it leads.
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        // The extra `/./` makes this text differ from the plain path of the same file, so
        // comparing the strings as they stand would miss it and delete a kept image.
        if (c.kept) kept.insert((dir / "." / c.name).string());  // as a result may spell it
    }
    // A link is never followed out of the cache, however old.
    const fs::path outside = root() / "outside.jpg";
    writeText(outside, "jpeg");
    fs::create_symlink(outside, dir / "link.jpg");

    removeStaleCacheImages(dir.string(), kept, now);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(dir / c.name), c.expectedRemaining);
    }
    // Checks the link's target, not the link: whether `link.jpg` itself remains is left open.
    EXPECT_TRUE(fs::exists(outside));
}

// The in-process reader keeps the same rules for every image it writes.
TEST_F(OmrCacheDirectoryTest, InProcessReaderWritesPrivateImagesIntoAPrivateFolder) {
    const fs::path image = root() / "sheet.png";
    // The writer returns an error that is false on success, hence ASSERT_FALSE for a write that
    // must work.
    ASSERT_FALSE(
        imaging::writeFileBytes(image, imaging::encodePng(cv::Mat(600, 800, CV_8UC3, cv::Scalar(250, 250, 250)))));
    ExamTemplate exam;
    exam.questionCount = 4;
    exam.choiceCount = 5;
    exam.answerKey = ChoiceList(4, 0);
    // Neither `private` nor `cache` exists yet, so the reader has to create both, and both are
    // checked for mode 0700 below.
    const fs::path cache = root() / "private" / "cache";

    const OmrSheetResult result =
        MobileOmrProcessor::readSheetFile(image.string(), exam, std::nullopt, "1", cache.string());

    EXPECT_EQ(modeOf(root() / "private"), 0700u);
    EXPECT_EQ(modeOf(cache), 0700u);
    ASSERT_TRUE(result.flatImagePath && result.overlayImagePath);
    size_t images = 0;
    for (const auto& entry : fs::directory_iterator(cache)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(modeOf(entry.path()), 0600u);
        ++images;
    }
    // Without the count, an empty folder would pass the loop above unchecked. It also fails when a
    // further file is left behind in the cache.
    EXPECT_EQ(images, 3u);  // preview, flat, overlay
}

// The sources take a dialogs object when they are built. The paths are passed in directly here, so
// each dialog simply answers that nothing was chosen.
class NoDialogs : public INativeDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString) override { co_return std::nullopt; }
};

// A refused cache stops the reading with the reason the operator reads, instead of writing the
// sheet images where they are not safe (or failing every engine run without a word).
TEST_F(OmrCacheDirectoryTest, ReadingsSayWhyTheCacheIsRefused) {
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", root().string());
    // The variable names the existing root folder, so the cache belongs directly below it, and
    // this file takes exactly that name.
    writeText(root() / "kavrix_omr_cache", "a file where the cache belongs");
    // The scans lie in a folder of their own, so the batch does not meet the file that blocks the
    // cache.
    const fs::path scans = root() / "scans";
    fs::create_directory(scans);
    ASSERT_FALSE(imaging::writeFileBytes(scans / "a.png",
                                         imaging::encodePng(cv::Mat(300, 400, CV_8UC3, cv::Scalar(250, 250, 250)))));
    ExamTemplate exam;
    exam.questionCount = 4;
    exam.choiceCount = 5;
    exam.answerKey = ChoiceList(4, 0);
    NoDialogs dialogs;
    // The single reading and the batch must give this same text, path included, so it is built
    // once and compared in full.
    const std::string expected =
        "Önbellek klasörü kullanılmadı: bu adda bir dosya var, klasör değil: " + (root() / "kavrix_omr_cache").string();

    SingleImageScanSource single(dialogs);
    try {
        testing::waitFor(single.detectPaper(QString::fromStdString((scans / "a.png").string()), std::nullopt));
        // ADD_FAILURE notes the failure and carries on, where FAIL would return and leave the
        // batch below untested.
        ADD_FAILURE() << "the single-image detection went on";
    } catch (const SingleImageScanException& error) {
        EXPECT_EQ(error.message(), expected);
    }

    // The batch goes on: every file is rejected with the reason.
    BatchFolderScannerSource batch(dialogs);
    // The lambda has a name because its coroutine uses the captures while it runs, and they live
    // in the lambda object; as a local it outlives the wait below.
    const auto scanAll = [&]() -> QCoro::Task<std::vector<std::string>> {
        std::vector<std::string> reasons;
        QCoro::AsyncGenerator<BatchScanFileProgress> records =
            batch.scanFolder(QString::fromStdString(scans.string()), exam);
        for (auto it = co_await records.begin(); it != records.end(); co_await ++it) {
            const ReadingRejection* rejection = rejectionOf((*it).failure);
            // A record without a rejection gives a null pointer, and the marker then shows in the
            // comparison that the file was read after all.
            reasons.push_back(rejection ? rejection->reason : "(read)");
        }
        co_return reasons;
    };
    // The folder holds one image, so one reason is expected; an empty list would mean that the
    // file was dropped without a word.
    EXPECT_EQ(testing::waitFor(scanAll()), std::vector<std::string>{expected});
    // The blocking file must keep its 30 bytes, which shows that it was neither emptied nor
    // replaced by a folder.
    EXPECT_EQ(fs::file_size(root() / "kavrix_omr_cache"), std::string("a file where the cache belongs").size());
}

}  // namespace
}  // namespace kavrix
