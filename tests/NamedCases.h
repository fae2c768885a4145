// Tables of named test cases: each row carries a `name`, which is the test's name (ByName) and
// what gtest prints for the row. A test file brings the printer into the namespace of its rows
// with `using named::PrintTo;`, where gtest's lookup by argument finds it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace named {

template <class Case>
concept Named = requires(const Case& c) {
    std::string_view(c.name);
};

template <Named Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Test-name generator for tables whose rows carry a `name`.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

}  // namespace named
