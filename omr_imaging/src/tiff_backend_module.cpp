/*
 * Loads the TIFF functions from a shared library at run time. The first tiffBackend call opens the
 * module and looks up its three symbols; the outcome is kept, so a failed load is not retried.
 */
#include "tiff_backend.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace kavrix::imaging::detail {
namespace {

constexpr const char* kModuleName = "libomr_tiff_codec.so";

// The module lies beside the program, as the PDF module does.
std::filesystem::path modulePath() {
    std::error_code error;
    // The link names the running executable, which makes the path independent of the working
    // directory unless the link cannot be read.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : self.parent_path()) / kModuleName;
}

std::optional<TiffBackend> loadModule() {
    // RTLD_NOW brings unresolved functions to light here instead of at a later call. The handle
    // stays open because the returned pointers lead into the module.
    void* module = ::dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return std::nullopt;
    TiffBackend backend{reinterpret_cast<KavrixTiffReadPageFn>(::dlsym(module, "kavrix_tiff_read_page")),
                        reinterpret_cast<KavrixTiffPageCountFn>(::dlsym(module, "kavrix_tiff_page_count")),
                        reinterpret_cast<KavrixTiffDecodeRgbaFn>(::dlsym(module, "kavrix_tiff_decode_rgba"))};
    if (!backend.readPage || !backend.pageCount || !backend.decodeRgba) return std::nullopt;
    return backend;
}

}  // namespace

const TiffBackend* tiffBackend() {
    // Loaded on the first TIFF and kept for the process.
    static const std::optional<TiffBackend> loaded = loadModule();
    return loaded ? &*loaded : nullptr;
}

}  // namespace kavrix::imaging::detail
