/*
 * Checks the engine's file layer against real files in a ScratchDir, judging by the bytes that
 * come back and the names left in the directory. FileUtils resolves asset names through an ordered
 * list of search paths and also owns a writable directory, while readFile and writeFileAtomically
 * are free functions that take full paths. The write tests lean on one rule: data goes to a
 * temporary file beside the target and then takes its name by a rename, so the target holds the
 * old or the new bytes, whole.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"

namespace {

using engine::FileUtils;
using testing_support::ScratchDir;

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

class FileUtilsSearch : public testing::Test {
protected:
    void SetUp() override {
        scratch.write("first/both.png", "first");
        scratch.write("second/both.png", "second");
        scratch.write("second/only_second.png", "only");
        scratch.write("second/sub/deep.png", "deep");
        // The name both.png holds different text in each folder, so the bytes tell which folder
        // won. The second path is given with a trailing slash and the expected results have a
        // single one, so the join must not double it.
        files.setSearchPaths({scratch.file("first"), scratch.file("second") + "/"});
    }
    ScratchDir scratch;
    FileUtils files;
};

struct LookupCase {
    const char* name;
    std::string asset;
    std::string expectedDir;  // "" when not found
};

class FileUtilsLookup : public FileUtilsSearch, public testing::WithParamInterface<LookupCase> {};

TEST_P(FileUtilsLookup, EarlierSearchPathsWin) {
    const auto& c = GetParam();
    const std::string found = files.fullPathFor(c.asset);
    if (c.expectedDir.empty()) {
        EXPECT_EQ(found, "");
        EXPECT_FALSE(files.readAsset(c.asset));
    } else {
        EXPECT_EQ(found, scratch.file(c.expectedDir) + "/" + c.asset);
        EXPECT_TRUE(files.readAsset(c.asset));
    }
}

// The folder sub does exist under second, and an empty name joined to a search path names the
// search folder itself; both must still count as not found.
INSTANTIATE_TEST_SUITE_P(
    Names, FileUtilsLookup,
    testing::Values(
        LookupCase{.name = "InBoth", .asset = "both.png", .expectedDir = "first"},
        LookupCase{.name = "OnlyInSecond", .asset = "only_second.png", .expectedDir = "second"},
        LookupCase{.name = "InSubfolder", .asset = "sub/deep.png", .expectedDir = "second"},
        LookupCase{.name = "Missing", .asset = "none.png", .expectedDir = ""},
        LookupCase{.name = "Directory", .asset = "sub", .expectedDir = ""},
        LookupCase{.name = "Empty", .asset = "", .expectedDir = ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileUtilsSearch, PathAddedAtTheFrontWins) {
    files.addSearchPath(scratch.file("second"), /*front=*/true);
    EXPECT_EQ(files.readAsset("both.png"), bytesOf("second"));
}

TEST_F(FileUtilsSearch, AbsoluteNamesAreTakenAsTheyAre) {
    const std::string absolute = scratch.file("second/only_second.png");
    EXPECT_EQ(files.fullPathFor(absolute), absolute);
    // An absolute name that does not exist gives an empty string, not the name handed back.
    EXPECT_EQ(files.fullPathFor(scratch.file("nowhere.png")), "");
}

TEST(FileUtilsWritable, IsCreatedAndJoined) {
    ScratchDir scratch;
    FileUtils files;
    const std::string dir = scratch.file("a/b/c");
    // None of a, b and c exists yet, so setting the path has to create three levels.
    files.setWritablePath(dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(files.writablePathFor("Image_Save.png"), dir + "/Image_Save.png");
}

TEST(ReadFile, ReadsEveryByteAndNothingForMissingFiles) {
    ScratchDir scratch;
    std::vector<uint8_t> bytes(100000);
    // The cast keeps the low eight bits, so byte 37 is 259 - 256 = 3. As 7 is odd the pattern
    // repeats only after 256 bytes, which makes a lost or shifted stretch show unless its length
    // is a multiple of that.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    scratch.write("big.bin", bytes);
    scratch.write("empty.bin", std::vector<uint8_t>{});
    EXPECT_EQ(engine::readFile(scratch.file("big.bin")), bytes);
    // An empty file is a success with no bytes, unlike the missing file and the directory below,
    // which give no result at all.
    EXPECT_EQ(engine::readFile(scratch.file("empty.bin")), std::vector<uint8_t>{});
    EXPECT_FALSE(engine::readFile(scratch.file("missing.bin")));
    EXPECT_FALSE(engine::readFile(scratch.path()));
}

// Names that hold something other than a regular file give nothing, at once: a FIFO would
// block an open that waits for its writer.
TEST(ReadFile, TakesRegularFilesOnlyWithoutWaiting) {
    ScratchDir scratch;
    ASSERT_EQ(::mkfifo(scratch.file("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(engine::readFile(scratch.file("fifo")));
    // Opened and read, this device would look like an empty file, so the kind must be checked, not
    // just the bytes.
    EXPECT_FALSE(engine::readFile("/dev/null"));
}

TEST(ReadFile, RefusesAFileOverItsLimitUnread) {
    ScratchDir scratch;
    scratch.write("ten.bin", std::vector<uint8_t>(10, 7));
    // The limit is inclusive: ten bytes pass with 10 and fail with 9.
    EXPECT_EQ(engine::readFile(scratch.file("ten.bin"), 10), std::vector<uint8_t>(10, 7));
    // Cleared so that an EFBIG left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_FALSE(engine::readFile(scratch.file("ten.bin"), 9));
    EXPECT_EQ(errno, EFBIG);
}

// A FIFO that holds the temporary name refuses the write at once instead of blocking it.
TEST(AtomicWrite, RefusesAFifoAtItsTemporaryNameWithoutWaiting) {
    ScratchDir scratch;
    const std::string path = scratch.file("Image_Save.png");
    // Whichever serial the next write takes in this process.
    for (int serial = 0; serial < 1000; ++serial) {
        // This must spell the name as the writer does (target, process id, serial, .tmp), or the
        // write would miss the FIFOs and succeed.
        const std::string tmp =
            path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".tmp";
        ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
    }
    EXPECT_FALSE(engine::writeFileAtomically(path, {1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct FaultCase {
    const char* name;
    bool oldFileExists;
    // Bytes written before the forced failure. The new contents are 55 bytes long, so 54 stops
    // just before the last one; a change to that text needs new values here.
    size_t faultAfter;
};

class AtomicWriteFault : public testing::TestWithParam<FaultCase> {};

TEST_P(AtomicWriteFault, LeavesTheOldFileWholeAndNoTemporary) {
    const auto& c = GetParam();
    ScratchDir scratch;
    const std::string path = scratch.file("store.dat");
    const auto before = bytesOf("the old contents, whole");
    if (c.oldFileExists) {
        ASSERT_TRUE(engine::writeFileAtomically(path, before));
    }

    const auto next = bytesOf("new contents that are somewhat longer than the old ones");
    EXPECT_FALSE(engine::writeFileAtomically(path, next, c.faultAfter));
    if (c.oldFileExists) {
        EXPECT_EQ(engine::readFile(path), before);
        EXPECT_EQ(scratch.entries(), std::vector<std::string>{"store.dat"});
    } else {
        EXPECT_TRUE(scratch.entries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, AtomicWriteFault,
    testing::Values(FaultCase{.name = "BeforeTheFirstByte", .oldFileExists = true, .faultAfter = 0},
                    FaultCase{.name = "AfterOneByte", .oldFileExists = true, .faultAfter = 1},
                    FaultCase{.name = "Halfway", .oldFileExists = true, .faultAfter = 25},
                    FaultCase{.name = "BeforeTheLastByte", .oldFileExists = true, .faultAfter = 54},
                    FaultCase{
                        .name = "FirstWriteHalfway", .oldFileExists = false, .faultAfter = 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicWrite, ReplacesTheFileWhole) {
    ScratchDir scratch;
    const std::string path = scratch.file("f.bin");
    ASSERT_TRUE(engine::writeFileAtomically(path, bytesOf("a much longer first version")));
    // The second version is shorter, 5 bytes against 27, so writing over the file in place would
    // leave 22 old bytes at its end.
    ASSERT_TRUE(engine::writeFileAtomically(path, bytesOf("short")));
    EXPECT_EQ(engine::readFile(path), bytesOf("short"));
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"f.bin"});
}

TEST(AtomicWrite, FailsIntoAMissingDirectory) {
    ScratchDir scratch;
    EXPECT_FALSE(engine::writeFileAtomically(scratch.file("no/such/dir/f.bin"), bytesOf("x")));
}

TEST(AtomicWrite, WritersOnManyThreadsNeverMixTheirFiles) {
    ScratchDir scratch;
    const std::string path = scratch.file("shared.bin");
    std::vector<std::vector<uint8_t>> versions;
    // Each version repeats a single letter, a to h, so a file pieced together from two writers
    // equals none of them.
    for (int t = 0; t < 8; ++t) versions.emplace_back(50000, uint8_t('a' + t));
    std::vector<std::thread> writers;
    // The threads hold references to the elements, so versions must stay unchanged until they are
    // joined.
    for (const auto& v : versions)
        writers.emplace_back([&path, &v] {
            for (int i = 0; i < 10; ++i) EXPECT_TRUE(engine::writeFileAtomically(path, v));
        });
    for (auto& w : writers) w.join();
    const auto result = engine::readFile(path);
    ASSERT_TRUE(result);
    // Which thread renames last is not fixed, so a match with one of the eight is enough.
    EXPECT_NE(std::find(versions.begin(), versions.end(), *result), versions.end());
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"shared.bin"});
}

}  // namespace

namespace {

// The id of a process that has ended (and been reaped).
pid_t deadProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Reaping matters: an ended child that was not waited for still holds its id and would look
    // alive.
    return child;
}

// A kill between a write and its rename leaves the temporary file; the next start removes it,
// and leaves alone the real files, other names and a live writer's temporary files.
TEST(FileUtilsWritable, RemovesTheTemporaryFilesOfWritersThatDied) {
    ScratchDir scratch;
    const std::string dead = std::to_string(deadProcess());
    // The parent process stands for a live writer other than this process.
    const std::string live = std::to_string(::getppid());
    // The last two are near misses: x is not a serial number, and .old follows the .tmp ending.
    std::vector<std::string> kept{
        "Image_Save.png",
        "Image_Save.png." + live + "-0.tmp",
        "notes.tmp",
        "quillane.store",
        "quillane.store." + dead + "-x.tmp",
        "quillane.store." + dead + "-7.tmp.old",
    };
    std::sort(kept.begin(), kept.end());
    for (const auto& name : kept) scratch.write(name, "whole");
    scratch.write("quillane.store." + dead + "-0.tmp", "half");
    scratch.write("Image_Save.png." + dead + "-12.tmp", "half");
    FileUtils files;
    files.setWritablePath(scratch.path());
    EXPECT_EQ(scratch.entries(), kept);
    EXPECT_EQ(engine::readFile(scratch.file("quillane.store")), bytesOf("whole"));
}

}  // namespace
