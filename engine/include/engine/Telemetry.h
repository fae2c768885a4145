// What the engine reports to the outside (traces, tests): named events with a few fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using FieldValue = std::variant<std::string, double, int64_t, bool>;
struct Field {
    const char* key;
    FieldValue value;
};
using Fields = std::vector<Field>;
using EventSink = std::function<void(std::string_view event, const Fields& fields)>;

}  // namespace engine
