// The scope of the local-file scheme: which absolute paths a page may read.
#include <gtest/gtest.h>

#include <fstream>

#include "fw/local_files.h"
#include "test_app.h"

namespace fw::testing {
namespace {

namespace fs = std::filesystem;
using Answer = LocalFileScope::Answer;

// Builds a data folder with links leading into and out of the allowed part, then has one
// LocalFileScope judge a table of paths. The answer depends on where a path really leads, not on
// how it is spelled. An entry ending in a slash admits what lies below it, at any depth shown
// here; one without admits that file.
TEST(LocalFileScope, AdmitsOnlyItsEntriesAsTheSystemFindsThem) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "skins" / "deep");
    fs::create_directories(data / "webview");
    for (const char* name :
         {"screenshot.png", "skins/a.png", "skins/deep/b.png", "webview/storage.db", "other.png"})
        std::ofstream(data / name) << name;
    // This link sits in the allowed folder but leads out of it, so it is forbidden; the next one
    // sits outside and leads in, so it is served.
    fs::create_symlink(data / "webview" / "storage.db", data / "skins" / "link-out.png");
    fs::create_symlink(data / "skins" / "a.png", dir.path() / "link-in.png");
    const LocalFileScope scope(data, {"screenshot.png", "skins/"});
    struct Case {
        std::string path;
        Answer answer;
    };
    const std::string d = data.string();
    // Inside the scope, a missing file or a folder is not_found; outside it the answer is
    // forbidden. Dot segments are refused even when they lead to an allowed file, while a doubled
    // slash is accepted.
    const Case cases[] = {
        {d + "/screenshot.png", Answer::serve},
        {d + "/skins/a.png", Answer::serve},
        {d + "/skins/deep/b.png", Answer::serve},
        {(dir.path() / "link-in.png").string(), Answer::serve},
        {d + "/skins/missing.png", Answer::not_found},
        {d + "/skins/deep", Answer::not_found},
        {d + "/skins", Answer::forbidden},
        {d + "/skins/link-out.png", Answer::forbidden},
        {d + "/webview/storage.db", Answer::forbidden},
        {d + "/other.png", Answer::forbidden},
        {d + "/skins/../other.png", Answer::forbidden},
        {d + "/./screenshot.png", Answer::forbidden},
        {d + "//screenshot.png", Answer::serve},
        {"screenshot.png", Answer::forbidden},
        {"", Answer::forbidden},
        {"/etc/passwd", Answer::forbidden},
    };
    for (const auto& c : cases) EXPECT_EQ(scope.judge(c.path).answer, c.answer) << c.path;
    EXPECT_EQ(scope.judge(d + "/skins/a.png").file, data / "skins" / "a.png");
    // The file handed back is the link's target, not the link.
    EXPECT_EQ(scope.judge((dir.path() / "link-in.png").string()).file, data / "skins" / "a.png");
    EXPECT_EQ(LocalFileScope(data, {}).judge(d + "/screenshot.png").answer, Answer::forbidden);
}

}  // namespace
}  // namespace fw::testing
