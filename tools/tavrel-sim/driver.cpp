/*
 * Turns one line of JSON text into one line of JSON answer. The constructor fills a table of named
 * handlers, run_line looks the op's name up there and runs the handler inside guarded, and the
 * readers at the top pull typed members out of the op. A reader that meets a bad member throws
 * BadOp, which run_line turns into an error answer, so the caller can go on with the next line.
 */
#include "driver.h"

#include "fw/app.h"

namespace tavrel_sim {

std::string text_of(const Json& op, const char* key) {
    auto found = op.find(key);
    if (found == op.end() || !found->is_string())
        throw BadOp(std::string("\"") + key + "\" must be a text");
    return found->get<std::string>();
}

int64_t integer_of(const Json& op, const char* key) {
    auto found = op.find(key);
    if (found == op.end() || !found->is_number_integer())
        throw BadOp(std::string("\"") + key + "\" must be an integer");
    return found->get<int64_t>();
}

double number_of(const Json& op, const char* key) {
    auto found = op.find(key);
    if (found == op.end() || !found->is_number())
        throw BadOp(std::string("\"") + key + "\" must be a number");
    return found->get<double>();
}

bool flag_of(const Json& op, const char* key, bool fallback) {
    auto found = op.find(key);
    // The fallback covers an absent key; a present value of the wrong type, null included, still
    // throws.
    if (found == op.end()) return fallback;
    if (!found->is_boolean()) throw BadOp(std::string("\"") + key + "\" must be true or false");
    return found->get<bool>();
}

fw::Rect rect_of(const Json& value) {
    if (!value.is_object()) throw BadOp("\"rect\" must be {left, top, right, bottom}");
    auto edge = [&](const char* key) { return static_cast<int32_t>(integer_of(value, key)); };
    return {edge("left"), edge("top"), edge("right"), edge("bottom")};
}

Json rect_json(const fw::Rect& r) {
    return {{"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}};
}

Driver::Driver() : harness_(std::make_unique<tavrel_test::SimHarness>()) {
    add_world_ops();
    add_program_ops();
    add_inspection_ops();
    add_desktop_ops();
}

tavrel_test::SimHarness& Driver::harness() { return *harness_; }

tavrel_test::SimHarness& Driver::running() {
    // exited_ is tested first and never reset, so once the program has ended, ops that need it
    // keep getting this answer.
    if (exited_) throw BadOp("the program has exited");
    if (!harness_->built()) throw BadOp("the program has not been started (op \"start\")");
    return *harness_;
}

Json Driver::guarded(const std::function<Json()>& step) {
    Json answer;
    try {
        answer = step();
    } catch (const fw::ProcessExit& exit) {
        exited_ = true;
        return {{"exit", exit.code}};
    }
    // The process may have been ended on another thread (a command's worker).
    if (!exited_ && harness_->built()) {
        // Skipped once exited_ is set, so the exit is answered once and later inspection ops get
        // their own answers. An exit found here replaces the step's answer.
        if (auto code = harness_->backend().exit_code()) {
            exited_ = true;
            return {{"exit", *code}};
        }
    }
    return answer;
}

std::string Driver::run_line(const std::string& line) {
    Json answer;
    try {
        Json op = Json::parse(line, nullptr, false);
        if (op.is_discarded()) throw BadOp("the line is not JSON");
        if (!op.is_object()) throw BadOp("an operation is a JSON object");
        std::string name = text_of(op, "op");
        auto found = ops_.find(name);
        if (found == ops_.end()) throw BadOp("unknown op " + name);
        answer = guarded([&] { return found->second(op); });
    } catch (const std::exception& error) {
        answer = {{"error", error.what()}};
    }
    // Runs outside the try: bytes that are not UTF-8 are replaced, since the strict handler would
    // throw past the caller.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tavrel_sim
