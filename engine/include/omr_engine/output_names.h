#pragma once

#include <string>
#include <vector>

namespace kavrix::engine {

// Names the files of one run inside the output folder. Four engines share one folder, so every
// name carries the process id, the start time in microseconds and a per-run counter.
class OutputNames {
public:
    explicit OutputNames(std::string outDir);

    // A new path such as DIR/vis_<pid>_<micros>_<n>_<kind>.jpg; never the same twice.
    std::string next(const std::string& kind, const std::string& extension = ".jpg");

    // Removes whatever was written under the names handed out: a run that ends without an answer
    // (a full disk after its flat image) leaves no image no result points to.
    void removeHandedOut() const;

private:
    std::string _outDir;
    std::string _stem;
    int _counter = 0;
    std::vector<std::string> _handedOut;
};

// Creates the folder (with its parents) when needed and checks that a file can be written in it.
// Returns an empty text on success, otherwise the reason.
std::string prepareOutputDir(const std::string& outDir);

}  // namespace kavrix::engine
