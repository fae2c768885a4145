// Asset lookup along the search path, the writable directory and whole-file replacement.
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
}

std::string FileUtils::writablePathFor(std::string_view name) const {
    if (writable_.empty()) return std::string(name);
    return joinPath(writable_, name);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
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
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::optional<size_t> faultAfterBytes) {
    // One temporary name per call, so writers on different threads never share one.
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + "." + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1)) + ".tmp";

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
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
