// The command handler on the simulated desktop: the table's names, refusals by row, the
// main thread never waiting, answers to their own window only and at most once.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "command/dispatch.h"
#include "command/task_bodies.h"
#include "mouse/mouse_state.h"
#include "sim_harness.h"
#include "state/toolbar_state.h"
#include "test_windows.h"

namespace tavrel_desktop::command {
namespace {

using tavrel_test::SimHarness;

/// Occupies every worker of the task runtime until released, so that a task started
/// meanwhile cannot run yet.
class BusyWorkers {
public:
    // Starts 256 tasks that all block on one gate. This works only while the runtime has no more
    // than 256 workers; with more, one would stay free to run the task under test.
    explicit BusyWorkers(const fw::AppHandle& app) {
        for (int i = 0; i < 256; ++i) {
            // Each task holds its own reference to the gate, so the mutex and condition variable
            // outlive this object until the last task has let go.
            app.spawn_task([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                // The flag is checked before sleeping, so a task that first gets a worker after
                // the release passes straight through.
                gate->changed.wait(lock, [&] { return gate->open; });
            });
        }
    }
    // Opens the gate even when a fatal check leaves the test early. The object is local to the
    // test body, so this happens before the fixture's harness is destroyed.
    ~BusyWorkers() { release(); }
    // Can be called twice, as happens when a test releases by hand and the destructor follows. The
    // flag changes under the mutex, so no task can check it, miss the notification and then sleep
    // for good.
    void release() {
        std::lock_guard lock(gate_->mutex);
        gate_->open = true;
        gate_->changed.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

class Dispatch : public ::testing::Test {
protected:
    // Installs the real handler with the toolbar and mouse states managed, then opens the three
    // windows the tests call from.
    void SetUp() override {
        harness.build([](fw::AppBuilder& b) {
            b.invoke_handler(invoke_handler);
            b.manage(std::make_shared<state::ToolbarState>());
            b.manage(std::make_shared<mouse::MouseState>());
        });
        for (const char* label : {"toolbar", "canvas", "magnifier"}) {
            harness.app().build_window(window_at(label));
        }
    }
    /// The page's call, delivered without settling.
    void deliver(const std::string& label, uint64_t id, const std::string& name, const fw::Json& args) {
        const fw::Json message = {{"id", id}, {"name", name}, {"args", args}};
        // The window must still be open, since the lookup is dereferenced without a check. Nothing
        // is settled here, so tests can look at the state between delivery and answer.
        harness.backend().deliver_page_message(harness.window(label)->id, message.dump());
    }
    /// How many settling scripts window `label` got for call `id`.
    std::size_t answers(const std::string& label, uint64_t id) const {
        // The comma after the id is part of the match: without it, looking for call 7 would also
        // count the answer to call 77.
        const std::string prefix = "window.__TAVREL_IPC__.receive(" + std::to_string(id) + ", ";
        std::size_t count = 0;
        // Each comparison adds 1 or 0, so a call answered twice shows up as 2.
        for (const auto& script : harness.scripts(label)) count += script.starts_with(prefix);
        return count;
    }
    SimHarness harness;
};

// Builds the full refusal text around the reason, in the one shape shared by missing keys and
// wrong types.
std::string refused(const std::string& key, const std::string& command, const std::string& reason) {
    return "invalid args `" + key + "` for command `" + command + "`: " + reason;
}

// Names must match exactly: a changed case, a space or tab at either end, or an empty name is
// refused, and the name comes back in the error unchanged.
TEST_F(Dispatch, RefusesNamesOutsideTheTableAsReceived) {
    for (const char* name : {"Set_toolbar_visible", "cursor_toggle ", " hotkey_list", "SET_MOUSE_SKIN",
                             "", "set_toolbar_expand\t", "invoke_handler", "plugin"}) {
        EXPECT_EQ(harness.invoke("toolbar", name).error(), std::string("command ") + name + " not found");
    }
}

// Reads the table directly and needs no desktop, hence no fixture.
TEST(CommandTable, NamesEachCommandOnceWithABody) {
    std::set<std::string_view> names;
    for (const TaskCommand& row : task_commands()) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_NE(row.body, nullptr) << row.name;
        // Inserting into the set reports false when the name is already there, which exposes a
        // duplicate row.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    }
    EXPECT_FALSE(names.contains("set_toolbar_expand")) << "it runs on the main thread, not as a task";
}

TEST_F(Dispatch, RefusesArgumentsByTheRowsOrderAndKinds) {
    struct Case {
        const char* name;
        fw::Json args;
        std::string refusal;
    };
    const std::string visible_missing = "command set_toolbar_visible missing required key visible";
    // Some rows have several faults to pin down the reading order. `open_toolbar_more_window` with
    // a boolean width is refused for the missing `tools`, so tools is read before width. In
    // `set_mouse_skin` a null offset and position are accepted and the refusal falls on `size`.
    // 4294967296 is one more than the largest u32.
    const Case cases[] = {
        {"set_toolbar_expand",
         {},
         refused("expand", "set_toolbar_expand",
                 "command set_toolbar_expand missing required key expand")},
        {"set_toolbar_visible", {}, refused("visible", "set_toolbar_visible", visible_missing)},
        {"set_toolbar_visible",
         {{"visible", "true"}},
         refused("visible", "set_toolbar_visible", R"(invalid type: string "true", expected a boolean)")},
        {"set_toolbar_always_visible",
         {{"visible", nullptr}},
         refused("visible", "set_toolbar_always_visible", "invalid type: null, expected a boolean")},
        {"set_toolbar_protected",
         {{"protected", 1}},
         refused("protected", "set_toolbar_protected", "invalid type: integer `1`, expected a boolean")},
        {"open_toolbar_more_window",
         {{"tools", "a"}, {"width", 200}, {"y", 1}},
         refused("height", "open_toolbar_more_window",
                 "command open_toolbar_more_window missing required key height")},
        {"open_toolbar_more_window",
         {{"width", true}},
         refused("tools", "open_toolbar_more_window",
                 "command open_toolbar_more_window missing required key tools")},
        {"open_context_menu",
         {{"payload", fw::Json::parse("[1,2,[],4]")}},
         refused("payload", "open_context_menu", "invalid length 4, expected fewer elements in array")},
        {"open_context_menu",
         {{"payload", {{"x", 1}, {"y", 2}, {"items", fw::Json::object()}}}},
         refused("payload", "open_context_menu", "invalid type: map, expected a sequence")},
        {"set_canvas_visible",
         {{"Visible", true}},
         refused("visible", "set_canvas_visible",
                 "command set_canvas_visible missing required key visible")},
        {"set_canvas_ignore_cursor_events",
         {{"ignore", "no"}},
         refused("ignore", "set_canvas_ignore_cursor_events",
                 R"(invalid type: string "no", expected a boolean)")},
        {"open_settings_window",
         {{"path", 3}},
         refused("path", "open_settings_window", "invalid type: integer `3`, expected a string")},
        {"set_cursor_size",
         {{"size", 197.5}},
         refused("size", "set_cursor_size", "invalid type: floating point `197.5`, expected u32")},
        {"set_cursor_size",
         {{"size", -1}, {"extra", "x"}},
         refused("size", "set_cursor_size", "invalid value: integer `-1`, expected u32")},
        {"set_cursor_size",
         {{"size", 4294967296}},
         refused("size", "set_cursor_size", "invalid value: integer `4294967296`, expected u32")},
        {"set_cursor_visible",
         {{"visible", fw::Json::array()}},
         refused("visible", "set_cursor_visible", "invalid type: sequence, expected a boolean")},
        {"set_cursor_always_visible",
         {},
         refused("visible", "set_cursor_always_visible",
                 "command set_cursor_always_visible missing required key visible")},
        {"set_mouse_skin",
         {{"offset", {{"x", 200}}}, {"size", "big"}},
         refused("offset", "set_mouse_skin", "missing field `y`")},
        {"set_mouse_skin",
         {{"offset", nullptr}, {"position", nullptr}, {"size", "big"}},
         refused("size", "set_mouse_skin", R"(invalid type: string "big", expected f64)")},
        {"hotkey_get",
         {{"name", nullptr}},
         refused("name", "hotkey_get", "invalid type: null, expected a borrowed string")},
        {"hotkey_register",
         {{"name", "hotkey_screenshot"}},
         refused("value", "hotkey_register", "command hotkey_register missing required key value")},
        {"hotkey_unregister",
         {},
         refused("name", "hotkey_unregister", "command hotkey_unregister missing required key name")},
        {"hotkey_reset",
         {{"hotkeys", 5}},
         refused("hotkeys", "hotkey_reset", "invalid type: integer `5`, expected a sequence")},
    };
    for (const auto& c : cases) {
        // A row written with `{}` holds a null value; it is turned into an empty object so that
        // the call fails for the missing key and not for the shape of its arguments.
        const fw::Json args = c.args.is_null() ? fw::Json::object() : c.args;
        EXPECT_EQ(harness.invoke("canvas", c.name, args).error(), c.refusal) << c.name << " " << args;
    }
}

// The message is sent as raw text because it must hold `size` twice. Had the first value, 5, been
// kept, there would be no refusal naming -7.
TEST_F(Dispatch, RepeatedKeyInTheCallTextKeepsItsLastValue) {
    harness.backend().deliver_page_message(
        harness.window("canvas")->id,
        R"({"id":3,"name":"set_cursor_size","args":{"size":5,"visible":true,"size":-7}})");
    harness.settle();
    EXPECT_EQ(harness.answer("canvas", 3).error(),
              refused("size", "set_cursor_size", "invalid value: integer `-7`, expected u32"));
}

TEST_F(Dispatch, ToolbarExpandIsRefusedBeforeTheHandlerReturns) {
    const fw::Window toolbar = *harness.app().get_window("toolbar");
    // Calls the handler directly with a responder for id 77, so no page message or event loop turn
    // stands between the call and the check.
    invoke_handler(fw::CommandCall{"set_toolbar_expand", fw::Json::object(), toolbar, harness.app(),
                                   fw::Responder(harness.app().core(), toolbar.id(), 77)});
    EXPECT_EQ(answers("toolbar", 77), 1u);  // nothing settled in between
}

// With all workers held, a handler that waited for its task would hang in the first settle.
// Returning from it with no answer shows that the refusal comes from the task.
TEST_F(Dispatch, MainThreadNeverWaitsForATaskCommand) {
    BusyWorkers busy(harness.app());
    deliver("canvas", 5, "set_cursor_size", {{"size", -1}});
    harness.settle();  // the handler ran and returned although no worker could take the task
    EXPECT_EQ(answers("canvas", 5), 0u);
    // Only now can the queued task run, read its arguments and answer.
    busy.release();
    harness.settle();
    EXPECT_EQ(harness.answer("canvas", 5).error(),
              refused("size", "set_cursor_size", "invalid value: integer `-1`, expected u32"));
}

// Three threads deliver 60 calls each, and the windows reuse the same ids 1 to 60, so an answer
// sent to the wrong window would show as a wrong count or a wrong size.
TEST_F(Dispatch, ManyCallsFromSeveralWindowsAreEachAnsweredOnceInTheirOwnWindow) {
    const std::vector<std::string> labels{"toolbar", "canvas", "magnifier"};
    constexpr uint64_t per_window = 60;
    std::vector<std::thread> pages;
    for (std::size_t w = 0; w < labels.size(); ++w) {
        // The index is captured by value because the loop changes it while the threads run; the
        // rest is shared by reference and outlives them through the joins below.
        pages.emplace_back([&, w] {
            for (uint64_t id = 1; id <= per_window; ++id) {
                // Each call gets its own size, built from window and id: window 1 with id 7 sends
                // -1007. Ids stay below 1000, so no two calls share one. The cast comes before the
                // minus because the sum is unsigned. Negative sizes are refused, and the refusal
                // repeats the number, which ties an answer to its call.
                const int64_t size = -static_cast<int64_t>(w * 1000 + id);
                deliver(labels[w], id, "set_cursor_size", {{"size", size}});
            }
        });
    }
    // All messages must be delivered before settling, or late ones could still be unanswered when
    // counted.
    for (auto& page : pages) page.join();
    harness.settle();
    for (std::size_t w = 0; w < labels.size(); ++w) {
        for (uint64_t id = 1; id <= per_window; ++id) {
            const std::string size = std::to_string(-static_cast<int64_t>(w * 1000 + id));
            ASSERT_EQ(answers(labels[w], id), 1u) << labels[w] << " " << id;
            EXPECT_EQ(harness.answer(labels[w], id).error(),
                      refused("size", "set_cursor_size",
                              "invalid value: integer `" + size + "`, expected u32"));
        }
    }
}

TEST_F(Dispatch, AnswerToAClosedWindowIsDropped) {
    // Holds both answers back until one of the windows is gone; otherwise the magnifier could be
    // answered before it closes.
    BusyWorkers busy(harness.app());
    deliver("magnifier", 9, "hotkey_get", fw::Json::object());
    deliver("toolbar", 9, "hotkey_get", fw::Json::object());
    harness.settle();
    // The settle after this lets the close take effect, and the check that follows makes sure the
    // window is really gone before the tasks are released.
    harness.app().get_window("magnifier")->close();
    harness.settle();
    ASSERT_FALSE(harness.window("magnifier").has_value());
    busy.release();
    harness.settle();
    // Both calls carry id 9, so the toolbar's single answer also shows that the dropped one was
    // not sent there instead.
    EXPECT_EQ(answers("magnifier", 9), 0u);
    EXPECT_EQ(answers("toolbar", 9), 1u);
    EXPECT_EQ(harness.answer("toolbar", 9).error(),
              refused("name", "hotkey_get", "command hotkey_get missing required key name"));
}

}  // namespace
}  // namespace tavrel_desktop::command
