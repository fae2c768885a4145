/*
 * Tests KeyValueStore against real files in a scratch directory: what is set, flushed and opened
 * again must come back. The fixture keeps one path, and reopened() reads it with a second store,
 * so results come from disk and not from the memory of the store that wrote them. The other groups
 * make a flush fail part way, or put damaged or unreadable things at the path before open. They
 * expect the last good file to survive the first, and an empty store that can be flushed again
 * after the second.
 */
#include "engine/Store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "EventRecorder.h"
#include "ScratchDir.h"
#include "engine/Director.h"
#include "engine/Files.h"

namespace {

using engine::KeyValueStore;
using testing_support::EventRecorder;
using testing_support::ScratchDir;

// Member order matters: events is built from director, and path from dir, so each must follow what
// it uses. The store is never handed the director, yet events sees its log lines.
class StoreTest : public testing::Test {
protected:
    engine::Director director;
    EventRecorder events{director};
    ScratchDir dir;
    std::string path = dir.file("UserDefault.store");

    // What a fresh start of the app would read.
    KeyValueStore reopened() const {
        KeyValueStore store;
        store.open(path);
        return store;
    }
};

TEST_F(StoreTest, ValuesSurviveAFlushAndAReopen) {
    KeyValueStore store;
    store.open(path);
    store.setInteger("first_time", 1);
    store.setInteger("language", -3);
    // Set twice before one flush: the later value must be the one on disk.
    store.setInteger("language", 4);
    ASSERT_TRUE(store.flush());

    const KeyValueStore again = reopened();
    EXPECT_EQ(again.getInteger("first_time"), 1);
    EXPECT_EQ(again.getInteger("language"), 4);
    // An unset key reads as 0, the same as a stored 0, so only contains can tell the two apart.
    EXPECT_EQ(again.getInteger("never_set"), 0);
    EXPECT_FALSE(again.contains("never_set"));
    EXPECT_TRUE(again.contains("first_time"));
}

TEST_F(StoreTest, AbsentFileIsAnEmptyStoreAndNotAnError) {
    const KeyValueStore store = reopened();
    EXPECT_EQ(store.getInteger("anything"), 0);
    EXPECT_EQ(events.logged("store"), 0);
}

TEST_F(StoreTest, ReportsWritesAndFlushes) {
    KeyValueStore store;
    store.open(path);
    store.setInteger("first_time", 1);
    store.flush();
    const auto stores = events.named("store");
    ASSERT_EQ(stores.size(), 1u);
    const auto& e = stores[0];
    EXPECT_EQ(e.text("key"), "first_time");
    // Guards the dereference below. The value is held as int64_t, although the store takes an int,
    // and std::get throws on another alternative.
    ASSERT_NE(e.field("value"), nullptr);
    EXPECT_EQ(std::get<int64_t>(*e.field("value")), 1);
    EXPECT_EQ(events.named("flush").size(), 1u);
}

TEST_F(StoreTest, MemoryOnlyStoreWritesNothing) {
    KeyValueStore store;
    // An empty path means no file: flush still reports success, values stay readable, and the
    // directory must remain empty.
    store.open("");
    store.setInteger("k", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInteger("k"), 2);
    EXPECT_TRUE(dir.entries().empty());
}

struct CrashCase {
    const char* name;
    size_t afterBytes;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from StoreTest.
class StoreCrash : public StoreTest, public testing::WithParamInterface<CrashCase> {};

TEST_P(StoreCrash, MidWriteLeavesTheOldFileReadable) {
    KeyValueStore store;
    store.open(path);
    store.setInteger("first_time", 1);
    ASSERT_TRUE(store.flush());

    // One changed value and one new key, so an old file that was partly overwritten would show in
    // either check below.
    store.setInteger("first_time", 2);
    store.setInteger("language", 5);
    // The flush gets this many bytes out and then fails. With 0 it has to fail before anything is
    // written.
    store.injectWriteFault(GetParam().afterBytes);
    EXPECT_FALSE(store.flush());

    const KeyValueStore old = reopened();
    EXPECT_EQ(old.getInteger("first_time"), 1);
    EXPECT_FALSE(old.contains("language"));
    // The listing must hold the store alone: a failed flush may not leave a partly written file
    // beside it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"UserDefault.store"});

    // The fault was for one flush only.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(reopened().getInteger("language"), 5);
}

// If laid out like the bodies in StoreFormat_test.cpp, header and count take 17 + 8 = 25 bytes and
// the entries 16 + 13, so the checksum line runs from 54 to 69. The limits 5, 40 and 60 rely on
// that: longer keys or more entries would shift them into another section.
INSTANTIATE_TEST_SUITE_P(Points, StoreCrash,
                         testing::Values(CrashCase{.name = "NothingWritten", .afterBytes = 0},
                                         CrashCase{.name = "InTheHeader", .afterBytes = 5},
                                         CrashCase{.name = "InTheEntries", .afterBytes = 40},
                                         CrashCase{.name = "InTheChecksum", .afterBytes = 60}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<uint8_t> validFile() {
    return KeyValueStore::serialize({{"first_time", 1}, {"language", 2}});
}

struct DamageCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> cut(size_t keep) {
    auto b = validFile();
    b.resize(keep);
    return b;
}

std::vector<uint8_t> flipped(size_t at) {
    auto b = validFile();
    b[at] ^= 0x20;
    return b;
}

class StoreDamage : public StoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamage, ReadsAsEmptyAndIsRewrittenWholeAtTheNextFlush) {
    dir.write("UserDefault.store", GetParam().bytes);
    KeyValueStore store;
    store.open(path);
    EXPECT_EQ(store.getInteger("first_time"), 0);
    EXPECT_FALSE(store.contains("language"));
    // One line for the whole open: the reads above must not report the damage again.
    EXPECT_EQ(events.logged("corrupt"), 1);

    store.setInteger("after", 9);
    ASSERT_TRUE(store.flush());
    const auto bytes = engine::readFile(path);
    ASSERT_TRUE(bytes);
    const auto parsed = KeyValueStore::parse(bytes->data(), bytes->size());
    ASSERT_TRUE(parsed);
    // Compares the whole map, so nothing salvaged from the damaged file may slip into the new one.
    EXPECT_EQ(*parsed, (std::map<std::string, int, std::less<>>{{"after", 9}}));
}

// The checksum case loses its last 3 bytes, which are two hex digits and the newline if the line
// ends as in sealed bodies.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamage,
    testing::Values(DamageCase{.name = "Empty", .bytes = {}},
                    DamageCase{.name = "Garbage", .bytes = {0xde, 0xad, 0xbe, 0xef, '\n', 0}},
                    DamageCase{.name = "OtherFormat",
                               .bytes = {'<', '?', 'x', 'm', 'l', ' ', '?', '>', '\n'}},
                    DamageCase{.name = "TruncatedInEntries", .bytes = cut(30)},
                    DamageCase{.name = "TruncatedChecksum", .bytes = cut(validFile().size() - 3)},
                    DamageCase{.name = "FlippedValue", .bytes = flipped(45)}),
    [](const auto& info) { return std::string(info.param.name); });

// What holds the store's name but cannot be a store: each is taken at once as an empty store
// (none is read whole or waited for), and the next flush puts a store in its place.
// A file of `size` bytes that takes no room on disk (a sparse file).
void sized(const std::string& path, off_t size) {
    // Creates the file and closes it at once, because truncate needs an existing one. The braces
    // matter: with parentheses this would declare a variable called path.
    std::ofstream{path};
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// make is a plain function pointer, so only lambdas without captures fit. An ASSERT inside it
// returns from the helper alone, and the test body goes on.
struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* logged;
};

// gtest finds this through the argument's namespace. Otherwise it would print the struct as raw
// bytes, pointers included.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreUnreadable : public StoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(StoreUnreadable, StartsEmptyAtOnce) {
    GetParam().make(path);
    KeyValueStore store;
    // Opening a FIFO for reading normally blocks until a writer comes, and there is none here, so
    // an open that waited would hang the test.
    store.open(path);
    EXPECT_FALSE(store.contains("first_time"));
    EXPECT_EQ(events.logged(GetParam().logged), 1);
    store.setInteger("after", 9);
    ASSERT_TRUE(store.flush());
    // For the FIFO this shows that flush put a regular file at the path, rather than writing into
    // what stood there.
    EXPECT_EQ(reopened().getInteger("after"), 9);
}

// The sizes are 2^40 bytes, or 1 TiB, and one byte past kMaxFileBytes. off_t{1} makes the shift
// happen in the wide type, as a plain int would overflow.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreUnreadable,
    testing::Values(
        UnreadableCase{.name = "LargerThanMemory",
                       .make = [](const std::string& p) { sized(p, off_t{1} << 40); },
                       .logged = "is corrupt (larger than any store)"},
        UnreadableCase{
            .name = "JustOverTheLimit",
            .make = [](const std::string& p) { sized(p, off_t{KeyValueStore::kMaxFileBytes} + 1); },
            .logged = "is corrupt (larger than any store)"},
        UnreadableCase{
            .name = "Fifo",
            .make = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            .logged = "cannot read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
