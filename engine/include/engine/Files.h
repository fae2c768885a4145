// Asset search path and the app's writable directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    // Earlier entries win: a run-time asset directory goes first.
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    void addSearchPath(std::string path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Full path of an asset, or "" when none of the search paths has it.
    std::string fullPathFor(std::string_view name) const;
    std::optional<std::vector<uint8_t>> readAsset(std::string_view name) const;

    // Created if missing; temporary files left there by writers that died are removed.
    void setWritablePath(std::string dir);
    const std::string& writablePath() const { return writable_; }
    std::string writablePathFor(std::string_view name) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

// The whole of a regular file, opened without blocking (a FIFO or a device named like a file
// gives nothing at once); nothing with errno EFBIG when it is larger than `maxBytes`, before
// any of it is read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes = SIZE_MAX);

// Writes a temporary file beside `path` (`path.<pid>-<n>.tmp`, one name per call, so writers on
// different threads never share one), syncs it and renames it over `path`, so that readers see
// the old file or the new one and never half of one. `faultAfterBytes` (tests) stops the write
// early and returns false, as a crash would, leaving the old file in place. Does not log (it runs
// on save threads); on failure errno tells why.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::optional<size_t> faultAfterBytes = std::nullopt);

// Whether the app could keep its files in `dir` (made if missing): "" when a file can be
// written there, else why not (not a folder, read-only, full). Writes and removes a small file.
std::string probeWritableDir(const std::string& dir);

// Removes from `dir` the temporary files of writers that are no longer running (a kill between
// the write and the rename leaves one); a live writer's are kept. Returns how many went.
int removeDeadWritersFiles(const std::string& dir);

}  // namespace engine
