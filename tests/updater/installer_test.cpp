// Replacing an executable: all or nothing, mode kept, no file left beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fw/failure.h"
#include "fw/installer.h"

namespace {

namespace fs = std::filesystem;

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        std::ofstream(executable) << "old";
        fs::permissions(executable, fs::perms(0750));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string text() const {
        std::ifstream in(executable);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder = fs::temp_directory_path() / ("installer-" + std::to_string(::getpid()));
    fs::path executable = folder / "program";
};

TEST_F(Installer, ReplacesTheFileKeepingItsMode) {
    fw::replace_executable(executable, std::string("new\0bytes", 9));
    EXPECT_EQ(text(), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(executable).permissions() & fs::perms::all, fs::perms(0750));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(Installer, RefusesAMissingExecutableAndWritesNothing) {
    EXPECT_THROW(fw::replace_executable(folder / "absent", "new"), fw::Failure);
    EXPECT_EQ(text(), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST(CurrentExecutable, IsThisProgram) { EXPECT_EQ(fw::current_executable().filename(), "test_updater"); }

}  // namespace
