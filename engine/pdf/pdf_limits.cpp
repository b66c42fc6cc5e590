#include "pdf_limits.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>

#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kavrix::pdf {
namespace {

constexpr std::string_view kImageSubtype = "/Image";
constexpr std::string_view kWidthKey = "/Width";
constexpr std::string_view kHeightKey = "/Height";
// An image dictionary is short; its keys lie within this many bytes of "/Image".
constexpr size_t kDictionaryReach = 2048;

std::string_view textOf(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The object's dictionary around `at`: from the "obj" that opens the object to the "stream" that
// ends the dictionary (nested dictionaries such as /DecodeParms stay inside), within reach.
std::string_view dictionaryAround(std::string_view text, size_t at) {
    const size_t from = at > kDictionaryReach ? at - kDictionaryReach : 0;
    const size_t open = text.rfind("obj", at);
    const size_t start = open == std::string_view::npos || open < from ? from : open;
    const size_t reach = std::min(text.size(), at + kDictionaryReach);
    const size_t close = text.substr(0, reach).find("stream", at);
    const size_t end = close == std::string_view::npos ? reach : close;
    return text.substr(start, end - start);
}

// The direct integer after `key` ("/Width 30000"); nothing for a reference or another type.
std::optional<std::int64_t> integerAfter(std::string_view dictionary, std::string_view key) {
    size_t at = dictionary.find(key);
    // "/Width" must not match "/WidthX".
    while (at != std::string_view::npos && at + key.size() < dictionary.size() &&
           std::isalnum(static_cast<unsigned char>(dictionary[at + key.size()])))
        at = dictionary.find(key, at + 1);
    if (at == std::string_view::npos) return std::nullopt;
    size_t i = at + key.size();
    while (i < dictionary.size() && std::isspace(static_cast<unsigned char>(dictionary[i]))) ++i;
    std::int64_t value = 0;
    size_t digits = 0;
    for (; i < dictionary.size() && std::isdigit(static_cast<unsigned char>(dictionary[i])) && digits < 12;
         ++i, ++digits)
        value = value * 10 + (dictionary[i] - '0');
    if (digits == 0) return std::nullopt;
    return value;
}

// What the child hands back in front of the pixels.
struct SharedPage {
    int status;
    int width;
    int height;
    int stride;
};

// The address space the engine holds now, so the child's cap is a budget on top of it.
std::optional<std::uint64_t> currentAddressSpace() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages)) return std::nullopt;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void renderInChild(const std::function<int(KavrixPdfPage*)>& render, SharedPage* shared,
                                std::size_t capacity, std::optional<std::uint64_t> addressSpaceCap) {
    if (addressSpaceCap) {
        const rlimit cap{*addressSpaceCap, *addressSpaceCap};
        ::setrlimit(RLIMIT_AS, &cap);
    }
    KavrixPdfPage page{0, 0, 0, nullptr};
    int status = kavrixPdfRenderFailed;
    try {
        status = render(&page);
    } catch (const std::bad_alloc&) {
        status = kavrixPdfTooComplex;
    } catch (...) {
        status = kavrixPdfRenderFailed;
    }
    if (status == kavrixPdfOk) {
        const std::size_t bytes = static_cast<std::size_t>(page.stride) * static_cast<std::size_t>(page.height);
        if (bytes > capacity) {
            status = kavrixPdfTooLarge;
        } else {
            // A page count alone hands back no pixels.
            if (bytes > 0) std::memcpy(reinterpret_cast<uint8_t*>(shared + 1), page.pixels, bytes);
            *shared = {status, page.width, page.height, page.stride};
        }
    }
    shared->status = status;
    ::_exit(0);
}

// Waits for the child until `limit`; false when it was still running and had to be killed.
bool awaitChild(pid_t child, int exitSignal, std::chrono::milliseconds limit, int* waitStatus) {
    pollfd watch{exitSignal, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, static_cast<int>(limit.count()));
    } while (ready < 0 && errno == EINTR);
    const bool ended = ready > 0;
    if (!ended) ::kill(child, SIGKILL);
    while (::waitpid(child, waitStatus, 0) < 0 && errno == EINTR) {
    }
    return ended;
}

}  // namespace

bool declaresImageOver(std::span<const uint8_t> pdf, std::int64_t maxPixels) {
    const std::string_view text = textOf(pdf);
    for (size_t at = text.find(kImageSubtype); at != std::string_view::npos; at = text.find(kImageSubtype, at + 1)) {
        const std::string_view dictionary = dictionaryAround(text, at);
        const auto width = integerAfter(dictionary, kWidthKey);
        const auto height = integerAfter(dictionary, kHeightKey);
        if (width && height && *width > 0 && *height > 0 && *width > maxPixels / *height) return true;
    }
    return false;
}

int renderIsolated(const std::function<int(KavrixPdfPage*)>& render, std::size_t maxPageBytes, const PdfLimits& limits,
                   KavrixPdfPage* page) {
    const std::size_t mappedBytes = sizeof(SharedPage) + maxPageBytes;
    void* mapped = ::mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return kavrixPdfRenderFailed;
    auto* shared = static_cast<SharedPage*>(mapped);
    *shared = {kavrixPdfRenderFailed, 0, 0, 0};
    const std::optional<std::uint64_t> now = currentAddressSpace();
    const std::optional<std::uint64_t> cap = now ? std::optional(*now + limits.renderMemoryBytes) : std::nullopt;

    // The child holds the pipe's write end: its end, however it comes, wakes the parent's poll.
    int ends[2];
    if (::pipe(ends) != 0) {
        ::munmap(mapped, mappedBytes);
        return kavrixPdfRenderFailed;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        renderInChild(render, shared, maxPageBytes, cap);
    }
    ::close(ends[1]);
    int result = kavrixPdfRenderFailed;
    if (child > 0) {
        int waitStatus = 0;
        const bool ended = awaitChild(child, ends[0], limits.renderTimePerPage, &waitStatus);
        // The child always leaves by _exit(0); any other exit status or an abort is an allocation
        // that failed at the cap (Poppler aborts or exits then, so does a sanitizer's allocator).
        const bool exited = ended && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
        const bool outOfMemory = (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) != 0) ||
                                 (WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGABRT);
        const bool overCap = !ended || outOfMemory;
        result = exited ? shared->status : overCap ? kavrixPdfTooComplex : kavrixPdfRenderFailed;
        if (result == kavrixPdfOk) {
            const std::size_t bytes =
                static_cast<std::size_t>(shared->stride) * static_cast<std::size_t>(shared->height);
            auto* pixels = static_cast<uint8_t*>(std::malloc(std::max<std::size_t>(bytes, 1)));
            if (pixels) {
                std::memcpy(pixels, reinterpret_cast<const uint8_t*>(shared + 1), bytes);
                *page = {shared->width, shared->height, shared->stride, pixels};
            } else {
                result = kavrixPdfRenderFailed;
            }
        }
    }
    ::close(ends[0]);
    ::munmap(mapped, mappedBytes);
    return result;
}

}  // namespace kavrix::pdf
