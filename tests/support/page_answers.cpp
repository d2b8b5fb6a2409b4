/*
 * Finds the host's reply to a page call by matching the text of the scripts run in that page;
 * scripts that do not fit are passed over, and without a match the result stays pending.
 */
#include "page_answers.h"

#include <string_view>

namespace tavrel_test {

namespace {

constexpr std::string_view receive = "window.__TAVREL_IPC__.receive(";

}  // namespace

CallResult find_answer(const std::vector<std::string>& scripts, uint64_t call_id) {
    // The ", " after the number keeps call 1 from matching a script for call 12.
    std::string head = std::string(receive) + std::to_string(call_id) + ", ";
    for (const auto& script : scripts) {
        if (!script.starts_with(head) || !script.ends_with(")")) continue;
        std::string_view rest = std::string_view(script).substr(head.size());
        bool ok = rest.starts_with("true, ");
        if (!ok && !rest.starts_with("false, ")) continue;
        // Cuts off "true, " (6 characters) or "false, " (7), then the closing bracket, which
        // leaves just the JSON value.
        rest.remove_prefix(ok ? 6 : 7);
        rest.remove_suffix(1);
        fw::Json value = fw::Json::parse(rest, nullptr, false);
        if (value.is_discarded()) continue;
        return {ok ? CallResult::Kind::Ok : CallResult::Kind::Err, std::move(value)};
    }
    return {};
}

}  // namespace tavrel_test
