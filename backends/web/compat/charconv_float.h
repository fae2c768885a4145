// std::from_chars and std::to_chars for float and double, for a C++ library that lacks them (the
// libc++ of Debian's Emscripten lacks from_chars, older ones to_chars as well). The web build asks
// the library at configure time and includes this ahead of every source with the halves it
// lacks switched on: QUILLANE_COMPAT_FROM_CHARS_FLOAT, QUILLANE_COMPAT_TO_CHARS_FLOAT.
// from_chars reads decimal text only, as std::chars_format::general reads it: an optional '-',
// digits with an optional point, an optional exponent, or inf, infinity and nan; out-of-range
// text leaves the value as it was. to_chars writes the shortest text that reads back the same,
// fixed or scientific, whichever is shorter (fixed on a tie), as the standard asks.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(QUILLANE_COMPAT_FROM_CHARS_FLOAT) || defined(QUILLANE_COMPAT_TO_CHARS_FLOAT)

namespace quillane_compat {

inline const char* skipDigits(const char* p, const char* end) {
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return p;
}

inline bool startsWithWord(const char* p, const char* end, const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(end - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// Where the number at `first` ends; `first` itself when there is none.
inline const char* numberEnd(const char* first, const char* end) {
    const char* p = first;
    if (p < end && *p == '-') ++p;
    if (startsWithWord(p, end, "infinity")) return p + 8;
    if (startsWithWord(p, end, "inf")) return p + 3;
    if (startsWithWord(p, end, "nan")) return p + 3;
    const char* digits = p;
    p = skipDigits(p, end);
    bool any = p > digits;
    if (p < end && *p == '.') {
        const char* fraction = p + 1;
        p = skipDigits(fraction, end);
        any = any || p > fraction;
    }
    if (!any) return first;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        const char* exponent = skipDigits(q, end);
        if (exponent > q) p = exponent;
    }
    return p;
}

template <class T, class Convert>
std::from_chars_result parse(const char* first, const char* last, T& value, Convert convert) {
    const char* stop = numberEnd(first, last);
    if (stop == first) return {first, std::errc::invalid_argument};
    const std::string text(first, stop);
    errno = 0;
    char* parsed = nullptr;
    const T v = convert(text.c_str(), &parsed);
    if (errno == ERANGE && (v > T(1) || v < T(-1))) return {stop, std::errc::result_out_of_range};
    value = v;
    return {first + (parsed - text.c_str()), std::errc()};
}

template <class T, class Convert>
std::to_chars_result shortest(char* first, char* last, T value, int maxDigits, Convert convert) {
    char sci[64], fixed[400];
    if (value != value || value - value != 0) {  // nan, inf: as printf writes them
        std::snprintf(sci, sizeof sci, "%g", double(value));
    } else {
        int digits = 1;
        for (; digits < maxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
            if (convert(sci, nullptr) == value) break;
        }
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
        // Drop the mantissa's trailing zeros ("1.50e+03" -> "1.5e+03").
        char* e = std::strchr(sci, 'e');
        char* z = e;
        while (z > sci && z[-1] == '0') --z;
        if (z > sci && z[-1] == '.') --z;
        std::memmove(z, e, std::strlen(e) + 1);
        const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
        if (std::strlen(fixed) <= std::strlen(sci)) std::memcpy(sci, fixed, std::strlen(fixed) + 1);
    }
    const size_t n = std::strlen(sci);
    if (size_t(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, sci, n);
    return {first + n, std::errc()};
}

}  // namespace quillane_compat

namespace std {

#if defined(QUILLANE_COMPAT_FROM_CHARS_FLOAT)
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return quillane_compat::parse(first, last, value,
                                  [](const char* s, char** e) { return std::strtod(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return quillane_compat::parse(first, last, value,
                                  [](const char* s, char** e) { return std::strtof(s, e); });
}
#endif

#if defined(QUILLANE_COMPAT_TO_CHARS_FLOAT)
inline to_chars_result to_chars(char* first, char* last, double value) {
    return quillane_compat::shortest(first, last, value, 17,
                                     [](const char* s, char** e) { return std::strtod(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return quillane_compat::shortest(first, last, value, 9,
                                     [](const char* s, char** e) { return std::strtof(s, e); });
}
#endif

}  // namespace std

#endif
