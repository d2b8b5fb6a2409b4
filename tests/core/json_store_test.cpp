// The JSON key-value store: load by merging, compact saves, defaults, atomic replace.
#include <gtest/gtest.h>

#include "text_file.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "fw/failure.h"
#include "fw/json_store.h"
#include "fw/json_text.h"
#include "test_app.h"

namespace fw::testing {
namespace {

// These tests drive JsonStore, parse_json and write_file_atomically against real files in a
// temporary folder. Raw text is planted with write_text, the store loads or saves, and the result
// is compared as exact text. Entry counts from files_in reveal anything a replace left behind.
// Failures are provoked through the operating system, by a file size limit or a target that cannot
// be renamed over, so the real error paths run.
void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Counts direct entries only, so a subfolder adds one however much it holds. The folder must
// exist, or the iterator throws.
std::size_t files_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

/// Files may not grow past `bytes` while alive, so every larger write fails (even as root).
class FileSizeLimit {
public:
    // An oversized write normally raises SIGXFSZ, which ends the process; ignoring the signal
    // turns it into a write error the code can report. The signal stays ignored after this object
    // is gone.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit drops. Keeping the hard limit lets the destructor raise the soft one
        // again without privileges.
        rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit covers the whole process, so it must be lifted before other code writes larger
    // files.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    // A copy would lift the limit as soon as it was destroyed, while the original still counted on
    // it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

TEST(JsonStore, LoadMergesTopLevelMembersOverTheDefaults) {
    TempDir dir;
    // The three cases of a merge: "a" is only a default and stays 1, "b" is in both and its
    // default 2 gives way to the object, "c" is only in the file and is added.
    write_text(dir.path() / "s.json", R"({"b":{"x":1},"c":true})");
    JsonStore store(dir.path() / "s.json", {{"a", 1}, {"b", 2}});
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.entries().dump(), R"({"a":1,"b":{"x":1},"c":true})");
    // A reset also drops "c", which no default names.
    store.reset();
    EXPECT_EQ(store.entries().dump(), R"({"a":1,"b":2})");
}

/// Arrays nested `depth` deep around `inner`.
std::string nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonText, ReadsJsonNestedUpToTheBound) {
    EXPECT_EQ(parse_json(R"( {"a":[1,{"b":null}]} )")->dump(), R"({"a":[1,{"b":null}]})");
    // Exactly max_json_depth brackets still parse; the list below starts at one more.
    EXPECT_EQ(parse_json(nested(max_json_depth, "7"))->dump(), nested(max_json_depth, "7"));
    // Refusal is an empty optional, not an exception. Besides depth, it covers a cut-off object, a
    // second value after the first, and empty text. Only 20 characters are printed, since the
    // 60000 case is 120000 long.
    for (const std::string& refused : {nested(max_json_depth + 1), nested(60000), std::string("{\"a\":"),
                                       std::string("1 2"), std::string()})
        EXPECT_FALSE(parse_json(refused).has_value()) << refused.substr(0, 20);
}

class UnreadableFile : public ::testing::TestWithParam<std::string> {};

TEST_P(UnreadableFile, LeavesTheTableUnchanged) {
    TempDir dir;
    // "<missing>" is a marker for writing no file at all, which differs from "", where an empty
    // file exists.
    if (GetParam() != "<missing>") write_text(dir.path() / "s.json", GetParam());
    JsonStore store(dir.path() / "s.json", {{"a", 1}});
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.entries().dump(), R"({"a":1})");
}

// Valid JSON is not enough: an array, a string and null have no members to merge. In the last case
// the top level is an object, but one value nested too deep refuses the whole file.
INSTANTIATE_TEST_SUITE_P(Table, UnreadableFile,
                         ::testing::Values("<missing>", "", "{corrupt", "[1,2]", "\"text\"", "null",
                                           "{\"a\":" + nested(60000) + "}"));

TEST(JsonStore, SaveWritesCompactJsonCreatingTheFolder) {
    TempDir dir;
    // Neither "deep" nor "er" exists yet, so the save has to create both levels.
    auto file = dir.path() / "deep" / "er" / "config.json";
    JsonStore store(file);
    store.set("is_first_start", false);
    store.set("名", "值");
    EXPECT_TRUE(store.has("is_first_start"));
    EXPECT_EQ(store.get("名"), JsonStore::Json("值"));
    EXPECT_FALSE(store.get("none").has_value());
    store.save();
    EXPECT_EQ(read_text(file), R"({"is_first_start":false,"名":"值"})");
}

TEST(JsonStore, AFailedWriteLeavesThePreviousFileWhole) {
    TempDir dir;
    auto file = dir.path() / "hotkeys.json";
    JsonStore store(file);
    store.set("small", 1);
    store.save();
    std::string before = read_text(file);
    // The 4096 characters exceed the 64 byte limit set below, while the first save, {"small":1},
    // is 11 bytes.
    store.set("large", std::string(4096, 'x'));
    {
        FileSizeLimit limit(64);
        EXPECT_THROW(store.save(), Failure);
    }
    EXPECT_EQ(read_text(file), before);
    EXPECT_EQ(files_in(dir.path()), 1u);  // no temporary file is left behind
}

TEST(JsonStore, AFailedRenameLeavesNoTemporaryFile) {
    TempDir dir;
    auto target = dir.path() / "taken";
    // A file cannot be renamed over a folder, so the write gets as far as the last step and fails
    // there.
    std::filesystem::create_directories(target / "inside");
    EXPECT_THROW(write_file_atomically(target, "{}"), Failure);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // The one entry is "taken" itself; a leftover temporary file would make it two.
    EXPECT_EQ(files_in(dir.path()), 1u);
}

TEST(JsonStore, AtomicWriteKeepsTheModeOfTheReplacedFile) {
    TempDir dir;
    auto file = dir.path() / "f";
    write_text(file, "old");
    // The mode is set on the old file, so it has to be carried over to the content that replaces
    // it.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    write_file_atomically(file, "new");
    EXPECT_EQ(read_text(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

struct ModeCase {
    std::filesystem::perms before;
    std::filesystem::perms after;
};

class ReplacedMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReplacedMode, KeepsGroupAndOtherBitsAndLetsTheOwnerReadAndWrite) {
    TempDir dir;
    auto file = dir.path() / "f";
    write_text(file, "old");
    // The mode may deny the owner reading and writing, yet the replace must succeed. Reading the
    // file back afterwards relies on the owner bits having been added.
    std::filesystem::permissions(file, GetParam().before);
    write_file_atomically(file, "new");
    EXPECT_EQ(read_text(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions(), GetParam().after);
}

using P = std::filesystem::perms;
// In octal the rows are 0000 to 0600, 0400 to 0600, 0044 to 0644, and 0660 unchanged: the result
// is the old mode with 0600 added.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplacedMode,
    ::testing::Values(ModeCase{P::none, P::owner_read | P::owner_write},
                      ModeCase{P::owner_read, P::owner_read | P::owner_write},
                      ModeCase{P::group_read | P::others_read,
                               P::owner_read | P::owner_write | P::group_read | P::others_read},
                      ModeCase{P::owner_read | P::owner_write | P::group_read | P::group_write,
                               P::owner_read | P::owner_write | P::group_read | P::group_write}));

TEST(JsonStore, KeepsOneCopyOfTheFileAsItStands) {
    TempDir dir;
    auto file = dir.path() / "hotkeys.json";
    JsonStore store(file);
    EXPECT_EQ(store.keep_aside(), std::nullopt);
    EXPECT_EQ(files_in(dir.path()), 0u);
    // With no file to keep, an earlier copy must survive, as it may be the only one.
    write_text(dir.path() / "hotkeys.json.corrupt", "{earlier");
    EXPECT_EQ(store.keep_aside(), std::nullopt);  // no file: the earlier copy stays
    EXPECT_EQ(read_text(dir.path() / "hotkeys.json.corrupt"), "{earlier");
    write_text(file, "{first");
    EXPECT_EQ(store.keep_aside(), dir.path() / "hotkeys.json.corrupt");
    store.save();
    EXPECT_EQ(read_text(dir.path() / "hotkeys.json.corrupt"), "{first");
    write_text(file, "{second");
    // The owner has no read bit here, and the copy must still be made and replace "{first".
    std::filesystem::permissions(file, P::group_read);
    EXPECT_EQ(store.keep_aside(), dir.path() / "hotkeys.json.corrupt");
    store.save();
    // The store's file and a single copy: a second keep_aside replaces the copy and does not add
    // another.
    EXPECT_EQ(files_in(dir.path()), 2u);
    EXPECT_EQ(read_text(file), "{}");
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              P::owner_read | P::owner_write | P::group_read);
    EXPECT_EQ(read_text(dir.path() / "hotkeys.json.corrupt"), "{second");
}

TEST(JsonStore, RemovesOnlyItsOwnStaleTemporaryFiles) {
    TempDir dir;
    // A temporary name is a dot, the store's file name, a dot and six letters or digits. The kept
    // names each miss by one detail: three or seven characters at the end, another store's name,
    // or no leading dot.
    const char* stale[] = {".s.json.Ab3xY9", ".s.json.000000"};
    const char* kept[] = {"s.json",         ".s.json.abc",   ".s.json.Ab3xY9z",
                          ".t.json.Ab3xY9", "s.json.Ab3xY9", ".s.json.corrupt"};
    for (const char* name : stale) write_text(dir.path() / name, "{");
    for (const char* name : kept) write_text(dir.path() / name, "{");
    // "Folder" has six letters, so the name fits the pattern and only being a folder spares it.
    std::filesystem::create_directory(dir.path() / ".s.json.Folder");
    JsonStore(dir.path() / "s.json").remove_stale_temporaries();
    for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ".s.json.Folder"));
}

}  // namespace
}  // namespace fw::testing
