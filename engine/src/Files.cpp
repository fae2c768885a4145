// Asset lookup along the search path, the writable directory and whole-file replacement.
#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinPath(std::string_view dir, std::string_view name) {
    std::string out;
    out.reserve(dir.size() + 1 + name.size());
    out.append(dir);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(name);
    return out;
}

// Closes, removes the temporary file and returns false, keeping the errno of the failure.
bool abandon(int fd, const std::string& tmp) {
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return false;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncDirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process that wrote a temporary file of writeFileAtomically ("<file>.<pid>-<n>.tmp").
std::optional<long> writerOf(const std::string& name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (!std::string_view(name).ends_with(kSuffix)) return std::nullopt;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - kSuffix.size());
    const size_t dash = stem.rfind('-');
    const size_t dot = stem.rfind('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view pid = stem.substr(dot + 1, dash - dot - 1);
    const std::string_view serial = stem.substr(dash + 1);
    const auto digits = [](std::string_view t) {
        return !t.empty() && t.size() <= 9 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(serial)) return std::nullopt;
    return std::stol(std::string(pid));
}

}  // namespace

void FileUtils::addSearchPath(std::string path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), std::move(path));
    else
        searchPaths_.push_back(std::move(path));
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (name.empty()) return {};
    if (name.front() == '/') {
        std::string path(name);
        return isRegularFile(path) ? path : std::string();
    }
    // Without a search path, names are relative to the working directory.
    if (searchPaths_.empty()) {
        std::string path(name);
        return isRegularFile(path) ? path : std::string();
    }
    for (const auto& dir : searchPaths_) {
        std::string path = joinPath(dir, name);
        if (isRegularFile(path)) return path;
    }
    return {};
}

std::optional<std::vector<uint8_t>> FileUtils::readAsset(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

void FileUtils::setWritablePath(std::string dir) {
    writable_ = std::move(dir);
    if (writable_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(writable_, ec);
    if (ec) log("files: cannot create \"%s\": %s", writable_.c_str(), ec.message().c_str());
    if (const int removed = removeDeadWritersFiles(writable_))
        log("files: removed %d temporary file(s) of writers that died", removed);
}

std::string FileUtils::writablePathFor(std::string_view name) const {
    if (writable_.empty()) return std::string(name);
    return joinPath(writable_, name);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return std::nullopt;
    }
    const auto tooLarge = [fd] {
        ::close(fd);
        errno = EFBIG;
        return std::nullopt;
    };
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) return tooLarge();
    std::vector<uint8_t> bytes(size_t(st.st_size));
    size_t got = 0;
    // Read to the end of the file, so one that grew since fstat is still read whole.
    for (;;) {
        uint8_t spill[4096];
        const bool full = got == bytes.size();
        const ssize_t n = full ? ::read(fd, spill, sizeof spill)
                               : ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (full) bytes.insert(bytes.end(), spill, spill + n);
        got += size_t(n);
        if (got > maxBytes) return tooLarge();
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::string probeWritableDir(const std::string& dir) {
    // Named as a writer's temporary file, so that one a kill leaves behind is removed later.
    constexpr size_t kProbeBytes = 4096;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "not a folder";
    const std::string probe =
        joinPath(dir, "quillane-probe." + std::to_string(::getpid()) + "-0.tmp");
    const int fd = ::open(probe.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const std::vector<uint8_t> bytes(kProbeBytes);
    const bool wrote = writeAll(fd, bytes.data(), bytes.size());
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    ::unlink(probe.c_str());
    if (!wrote) return std::strerror(error);
    if (!closed) return std::strerror(closeError);
    return "";
}

int removeDeadWritersFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto pid = writerOf(name);
        if (!pid || *pid <= 0 || !it->is_regular_file(ec)) continue;
        // A writer that is alive (ours, or another process's, even one we may not signal) may
        // still rename its file into place.
        if (*pid == ::getpid() || ::kill(pid_t(*pid), 0) == 0 || errno != ESRCH) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::optional<size_t> faultAfterBytes) {
    // One temporary name per call, so writers on different threads never share one.
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + "." + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1)) + ".tmp";

    // Only a regular file of our own is written: whatever else holds the name (a FIFO would
    // block the open) is refused at once.
    const int fd = ::open(tmp.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (struct stat st{}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    if (faultAfterBytes && *faultAfterBytes < bytes.size()) {
        writeAll(fd, bytes.data(), *faultAfterBytes);
        errno = EIO;
        return abandon(fd, tmp);
    }
    if (!writeAll(fd, bytes.data(), bytes.size())) return abandon(fd, tmp);
    if (::fsync(fd) != 0) return abandon(fd, tmp);
    if (::close(fd) != 0) return abandon(-1, tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon(-1, tmp);
    syncDirectoryOf(path);
    return true;
}

}  // namespace engine
