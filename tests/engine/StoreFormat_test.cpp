/*
 * Checks the text format of KeyValueStore from both sides: parse must give back what serialize
 * wrote, and must refuse the damaged or malformed input tried here. The round trips and the damage
 * tests start from serialize's own bytes, so there a checksum mismatch can explain a refusal. The
 * bad bodies are written by hand and sealed with a matching CRC-32, which leaves the refusal to
 * the checks on header, count, keys and values.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/Store.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;
using engine::KeyValueStore;

struct RoundTripCase {
    const char* name;
    Values values;
};

class StoreFormatRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(StoreFormatRoundTrip, ParsesWhatWasSerialized) {
    const auto bytes = KeyValueStore::serialize(GetParam().values);
    const auto parsed = KeyValueStore::parse(bytes.data(), bytes.size());
    // Stops the test here on a refusal, as the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, GetParam().values);
}

// Keys may hold '=', newlines and NUL, so a key has to be taken by its stated length: a parser
// that searched for '=' would split the first lookalike key after its "a". The NUL key is given an
// explicit length of 8, since a plain C string would end at "nul".
INSTANTIATE_TEST_SUITE_P(
    Keys, StoreFormatRoundTrip,
    testing::Values(RoundTripCase{.name = "Empty", .values = {}},
                    RoundTripCase{.name = "Plain", .values = {{"first_time", 1}, {"language", 3}}},
                    RoundTripCase{.name = "Extremes",
                                  .values = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}}},
                    RoundTripCase{.name = "EmptyKey", .values = {{"", 5}}},
                    RoundTripCase{.name = "KeysThatLookLikeTheFormat",
                                  .values = {{"a=1\n3:bcd=4\n", 7},
                                             {"crc32 00000000\n", 8},
                                             {"count 99\n", 9},
                                             {std::string("nul\0byte", 8), -2}}},
                    RoundTripCase{.name = "Utf8AndLong",
                                  .values = {{"clé_é", 1}, {std::string(10000, 'k'), 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<uint8_t> sample() {
    return KeyValueStore::serialize({{"first_time", 1}, {"language", 3}, {"volume", -40}});
}

TEST(StoreFormatParse, EveryTruncationIsRejected) {
    const auto bytes = sample();
    // The last round drops only the final byte, and keep 0 is empty input behind a non-null
    // pointer.
    for (size_t keep = 0; keep < bytes.size(); ++keep)
        EXPECT_FALSE(KeyValueStore::parse(bytes.data(), keep)) << "kept " << keep;
}

TEST(StoreFormatParse, EveryFlippedByteIsRejected) {
    const auto bytes = sample();
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto damaged = bytes;
        // XOR with 1 changes any byte value, so no round hands parse the intact bytes.
        damaged[i] ^= 0x01;
        EXPECT_FALSE(KeyValueStore::parse(damaged.data(), damaged.size())) << "byte " << i;
    }
}

// A body with a correct checksum, to reach the checks behind it.
std::vector<uint8_t> sealed(const std::string& body) {
    // The inner call with Z_NULL yields zlib's starting value. The sum covers the body only, not
    // the checksum line appended below.
    const uint32_t crc = uint32_t(crc32(
        crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    char line[32];
    // Takes 6 + 8 + 1 = 15 characters and a NUL, well within the buffer. Zero padding keeps the
    // width fixed for small sums.
    std::snprintf(line, sizeof line, "crc32 %08x\n", crc);
    const std::string text = body + line;
    return {text.begin(), text.end()};
}

struct BadBodyCase {
    const char* name;
    std::string body;
};

class StoreFormatBadBody : public testing::TestWithParam<BadBodyCase> {};

TEST_P(StoreFormatBadBody, IsRejectedDespiteItsChecksum) {
    const auto bytes = sealed(GetParam().body);
    EXPECT_FALSE(KeyValueStore::parse(bytes.data(), bytes.size()));
}

// The large numbers sit at type limits: 2147483648 is INT_MAX + 1, and 18446744073709551615 is
// 2^64 - 1, which wraps when added to a 64-bit position. A huge count must fail too, without room
// being set aside for that many entries.
INSTANTIATE_TEST_SUITE_P(
    Bodies, StoreFormatBadBody,
    testing::Values(
        BadBodyCase{.name = "WrongHeader", .body = "quillane-store 2\ncount 0\n"},
        BadBodyCase{.name = "FewerEntriesThanCounted",
                    .body = "quillane-store 1\ncount 2\n1:a=1\n"},
        BadBodyCase{.name = "MoreEntriesThanCounted",
                    .body = "quillane-store 1\ncount 1\n1:a=1\n1:b=2\n"},
        BadBodyCase{.name = "DuplicateKey", .body = "quillane-store 1\ncount 2\n1:a=1\n1:a=2\n"},
        BadBodyCase{.name = "KeyLongerThanFile", .body = "quillane-store 1\ncount 1\n99:a=1\n"},
        BadBodyCase{.name = "HugeKeyLength",
                    .body = "quillane-store 1\ncount 1\n18446744073709551615:a=1\n"},
        BadBodyCase{.name = "ValueOverflow", .body = "quillane-store 1\ncount 1\n1:a=2147483648\n"},
        BadBodyCase{.name = "PlusSign", .body = "quillane-store 1\ncount 1\n1:a=+1\n"},
        BadBodyCase{.name = "NoValue", .body = "quillane-store 1\ncount 1\n1:a=\n"},
        BadBodyCase{.name = "HugeCount", .body = "quillane-store 1\ncount 999999999999\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The length is non-zero, so a check for empty input alone would not stop a read through the null
// pointer.
TEST(StoreFormatParse, NullDataIsRejected) {
    EXPECT_FALSE(KeyValueStore::parse(nullptr, 10));
}

}  // namespace
