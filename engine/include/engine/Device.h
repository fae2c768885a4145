// What the platform layer tells the game about the device. The entry point sets it before the
// launch; tests set what they need.
#pragma once

#include <string>
#include <utility>

namespace engine {

namespace detail {
inline std::string& deviceLanguageSlot() {
    static std::string code = "en";
    return code;
}
}  // namespace detail

// The device language as a two-letter code ("en" until set).
inline const std::string& deviceLanguage() {
    return detail::deviceLanguageSlot();
}
inline void setDeviceLanguage(std::string code) {
    detail::deviceLanguageSlot() = std::move(code);
}

}  // namespace engine
