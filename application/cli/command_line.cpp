#include "command_line.h"

#include <cstdio>
#include <cstring>

#include "kavrix_version.h"

namespace kavrix {

namespace {

constexpr auto kHelpText =
    "Kavrix — optik form okuma\n"
    "\n"
    "Kullanım:\n"
    "  Kavrix                      masaüstü uygulamasını açar\n"
    "  Kavrix --screenshots KLASÖR her ekranın resmini KLASÖR içine yazar\n"
    "  Kavrix --version            sürümü yazar\n"
    "  Kavrix --help               bu yardımı yazar\n";

bool is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

}  // namespace

std::optional<int> runCommandLine(int argc, char* argv[]) {
  if (argc < 2) return std::nullopt;
  const char* command = argv[1];
  if (is(command, "--version")) {
    std::printf("%s\n", kVersionText);
    return 0;
  }
  if (is(command, "--help") || is(command, "-h")) {
    std::printf("%s", kHelpText);
    return 0;
  }
  return std::nullopt;
}

}  // namespace kavrix
