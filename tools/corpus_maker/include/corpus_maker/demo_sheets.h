#pragma once

#include <cstdint>
#include <filesystem>

#include "corpus_maker/corpus_maker.h"

// Sheets for the application's pictures of the interface: scanned sheets of one built-in form,
// each with the flat and overlay images a reader writes beside it. The truth file of each names
// both images and lists the questions a reader should flag, with the marked choices and their
// darkness, so that demonstration results shown over these images agree with them.

namespace kavrix::corpus {

// Sheet 1 carries no booklet mark and sheet 4 no student number, so the pictures of a missing
// identity show a sheet that really lacks it. Sheet 2 is also photographed (the truth file's
// "photoFile", with "photoCorners" in pixels and "photoSize").
CorpusResult writeDemoSheets(const std::filesystem::path& outDir, int count, uint64_t seed);

}  // namespace kavrix::corpus
