// The script engine's heap mode goes to the web processes through the environment; the
// user's own setting wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "script_heap.h"

namespace fw::gtk {
namespace {

// The variable as the test found it, put back afterwards.
class ScriptHeap : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(small_script_heap_variable)) saved_ = value;
    }
    void TearDown() override {
        if (saved_)
            setenv(small_script_heap_variable, saved_->c_str(), 1);
        else
            unsetenv(small_script_heap_variable);
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ScriptHeap, AskedForWhenTheUserSetNothing) {
    unsetenv(small_script_heap_variable);
    choose_small_script_heap();
    EXPECT_STREQ(std::getenv(small_script_heap_variable), "1");
}

TEST_F(ScriptHeap, TheUsersSettingIsKept) {
    for (const char* value : {"0", "false", "1"}) {
        setenv(small_script_heap_variable, value, 1);
        choose_small_script_heap();
        EXPECT_STREQ(std::getenv(small_script_heap_variable), value);
    }
}

}  // namespace
}  // namespace fw::gtk
