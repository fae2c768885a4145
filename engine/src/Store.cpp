// The persistent store: integers by key, loaded whole on open and written whole on flush.
#include "engine/Store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

void KeyValueStore::open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    if (path_.empty()) return;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return;  // first run: no file yet
    const auto bytes = readFile(path_, kMaxFileBytes);
    if (!bytes && errno == EFBIG) {
        // No store of the game's comes near it: it is not read at all, as it might not fit.
        log("store: \"%s\" is corrupt (larger than any store); starting empty", path_.c_str());
        return;
    }
    if (!bytes) {
        log("store: cannot read \"%s\"; starting empty", path_.c_str());
        return;
    }
    auto parsed = parse(bytes->data(), bytes->size());
    if (!parsed) {
        // Left as it is until the next flush replaces it whole.
        log("store: \"%s\" is corrupt; starting empty", path_.c_str());
        return;
    }
    values_ = std::move(*parsed);
}

int KeyValueStore::getInteger(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool KeyValueStore::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::setInteger(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    if (director().hasEventSink())
        director().emit("store", {{"key", std::string(key)}, {"value", int64_t(value)}});
}

bool KeyValueStore::flush() {
    if (director().hasEventSink()) director().emit("flush", {});
    const auto fault = fault_;
    fault_.reset();
    if (path_.empty()) return true;
    if (!writeFileAtomically(path_, serialize(values_), fault)) {
        log("store: cannot write \"%s\": %s", path_.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
