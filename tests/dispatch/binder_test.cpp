// The binder on the simulated desktop: arguments in the row's order, one answer, no answer
// from a failing body.
#include <gtest/gtest.h>

#include "command/binder.h"
#include "sim_harness.h"
#include "test_windows.h"

namespace tavrel_desktop::command {
namespace {

using tavrel_test::SimHarness;

// Never handed to the app in this document, so a body that asks for it by reference cannot be
// given one.
struct Unregistered {};

/// Failures reported by the hook (all on the main thread here).
std::vector<std::string> failures;

/// What the probe bodies saw, in order (they run on the main thread inside the handler).
std::vector<std::string> seen;

// Writes what it was given as one line, so a single string comparison covers thread, caller and
// arguments. Width 200 from the toolbar without a path gives "1 toolbar 200.0 n none", where the
// leading 1 means the main thread.
void probe_body(const fw::AppHandle& app, const fw::Window& caller, double width, std::string_view name,
                const std::optional<std::string>& path) {
    seen.push_back(std::to_string(app.is_main_thread()) + " " + caller.label() + " " +
                   records::float_text(width) + " " + std::string(name) + " " + path.value_or("none"));
}

void probe(fw::CommandCall& call) {
    using namespace kind;
    // The row lists width, name, path. That order, not the order of keys in the call, decides
    // which bad key is reported.
    if (call.name == "order") {
        bind::run(call, probe_body, bind::Handle{}, bind::Caller{}, bind::key<Number>("width"),
                  bind::key<TextInPlace>("name"), bind::key<Optional<Text>>("path"));
    } else if (call.name == "position") {
        bind::run(call, [] { return records::MousePosition{-1920, 0, true}; });
    } else if (call.name == "fails") {
        bind::run(call, [] { fw::fail("the body broke"); });
    } else if (call.name == "state") {
        // The body is empty, so the state lookup is the only thing that can fail here.
        bind::run(
            call, [](Unregistered&) {}, bind::State<Unregistered>{});
    }
}

class Binder : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lists are globals that outlive the fixture, so entries from an earlier test would
        // otherwise be counted in this one.
        seen.clear();
        failures.clear();
        fw::set_failure_hook([](const fw::FailureRecord& r) { failures.push_back(r.message); });
        harness.build([](fw::AppBuilder& b) { b.invoke_handler([](fw::CommandCall&& c) { probe(c); }); });
        harness.app().build_window(window_at("toolbar"));
        harness.app().build_window(window_at("magnifier"));
    }
    // The hook is set through a free function and not on the harness, so it is taken out here
    // before the next test.
    void TearDown() override { fw::set_failure_hook({}); }
    SimHarness harness;
};

TEST_F(Binder, ReadsInRowOrderAndRefusesAtTheFirstFailingKey) {
    struct Case {
        fw::Json args;
        std::string answer;  ///< {"ok":…} or {"err":…}
        std::string body_saw;
    };
    // When several keys are bad, the first in the row is named: with name and path both 5 and no
    // width, the answer speaks of width. An empty `body_saw` means the body must not have run at
    // all.
    const Case cases[] = {
        {{{"width", 200}, {"name", "n"}}, R"({"ok":null})", "1 toolbar 200.0 n none"},
        {{{"path", "/p"}, {"name", "n"}, {"width", 0.5}, {"extra", 1}},
         R"({"ok":null})",
         "1 toolbar 0.5 n /p"},
        {{{"name", 5}, {"path", 5}},
         R"({"err":"invalid args `width` for command `order`: command order missing required key width"})",
         ""},
        {{{"width", 1}, {"name", 5}, {"path", 5}},
         R"({"err":"invalid args `name` for command `order`: invalid type: integer `5`, expected a borrowed string"})",
         ""},
        {{{"width", 1}, {"name", "n"}, {"path", 5}},
         R"({"err":"invalid args `path` for command `order`: invalid type: integer `5`, expected a string"})",
         ""},
    };
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(harness.invoke("toolbar", "order", c.args).to_json().dump(), c.answer) << c.args;
        EXPECT_EQ(seen.empty() ? "" : seen.front(), c.body_saw) << c.args;
    }
}

TEST_F(Binder, EachCallerIsItsOwnWindow) {
    const fw::Json args = {{"width", 1}, {"name", "n"}};
    EXPECT_TRUE(harness.invoke("magnifier", "order", args).ok());
    EXPECT_TRUE(harness.invoke("toolbar", "order", args).ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"1 magnifier 1.0 n none", "1 toolbar 1.0 n none"}));
}

TEST_F(Binder, ValueOfTheBodyIsTheAnswer) {
    EXPECT_EQ(harness.invoke("toolbar", "position").to_json().dump(),
              R"({"ok":{"x":-1920,"y":0,"visible":true}})");
}

// The two broken calls stay pending instead of getting an error, and the later "position" call
// shows that the handler still works after them.
TEST_F(Binder, FailingBodyOrMissingStateLeavesOnlyThatCallUnanswered) {
    EXPECT_TRUE(harness.invoke("toolbar", "fails").pending());
    EXPECT_TRUE(harness.invoke("toolbar", "state").pending());
    EXPECT_TRUE(harness.invoke("toolbar", "position").ok());
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "the body broke");
    EXPECT_TRUE(failures[1].starts_with("state not managed for field `state` on command `state`"))
        << failures[1];
}

}  // namespace
}  // namespace tavrel_desktop::command
