/*
 * Deletes old plain files from the image cache folder but spares those that results still refer
 * to. imagePathsOf collects such paths from results, startCacheRetentionSweep takes a set of them
 * to a pool thread, and removeStaleCacheImages checks the folder's entries against it. Both sides
 * are normalised first, because the match is by exact string.
 */
#include "sources/omr_cache_retention.h"

#include "sources/omr_cache_directory.h"

#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>
#include <unistd.h>
#include <exception>
#include <filesystem>

namespace kavrix {
namespace {

// Works on the text alone: /c/./a.jpg becomes /c/a.jpg, while symbolic links stay unresolved.
std::string normalised(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::set<std::string> normalisedAll(const std::set<std::string>& paths) {
    std::set<std::string> result;
    for (const std::string& path : paths) result.insert(normalised(path));
    return result;
}

std::chrono::system_clock::time_point lastWritten(const struct stat& entry) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(entry.st_mtime));
}

}  // namespace

int removeStaleCacheImages(const std::string& dir, const std::set<std::string>& keptPaths,
                           std::chrono::system_clock::time_point now, std::chrono::hours retention) {
    const std::set<std::string> kept = normalisedAll(keptPaths);
    const auto cutoff = now - retention;
    int removed = 0;
    std::error_code error;
    // Given the error code, a folder that cannot be opened yields an empty loop and a result of 0.
    for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
        const std::string path = normalised(item.path().string());
        struct stat entry {};
        // lstat: a link is judged as itself, and only plain files are ever removed.
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) continue;
        // With now at 12:00 and 24 hours of retention, a file written at 12:00 yesterday stays;
        // one from 11:59 goes unless kept.
        if (lastWritten(entry) >= cutoff || kept.contains(path)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

std::set<std::string> imagePathsOf(const SheetResultList& results) {
    std::set<std::string> paths;
    for (const SheetResultPtr& result : results) {
        paths.insert(result->imagePath);
        if (result->flatImagePath) paths.insert(*result->flatImagePath);
        if (result->overlayImagePath) paths.insert(*result->overlayImagePath);
    }
    return paths;
}

void startCacheRetentionSweep(std::set<std::string> keptPaths) {
    // Fire and forget: nothing waits for it and a failure costs only disk space.
    (void)QtConcurrent::run([kept = std::move(keptPaths)] {
        // omrCacheDirectory throws when the folder is unusable, ending the sweep before any
        // deletion.
        try {
            removeStaleCacheImages(omrCacheDirectory(), kept, std::chrono::system_clock::now());
        } catch (const std::exception&) {
        }
    });
}

}  // namespace kavrix
