#pragma once
// The one way a command's body gets its arguments and its answer: each argument comes from
// a source (supplied by the host, or keyed in the call's arguments), read in the row's
// order; the first refusal answers the call, otherwise the body runs and its result, or
// null, is the answer. A body that fails unwinds out of here and the call stays unanswered.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "command/args.h"
#include "fw/command.h"
#include "hotkey/hotkey_row.h"
#include "records/records.h"

namespace tavrel_desktop::command::bind {

/// A copy of the application handle.
struct Handle {
    using Value = fw::AppHandle;
    records::Reading<Value> read(const fw::CommandCall& call) const { return call.app; }
};

/// A copy of the calling window's handle.
struct Caller {
    using Value = fw::Window;
    records::Reading<Value> read(const fw::CommandCall& call) const { return call.window; }
};

/// Fails (no answer) when the state was never registered: a fault of start-up.
[[noreturn]] void state_not_managed(const std::string& command);

/// A managed state, shared for the life of the process.
template <class T> struct State {
    using Value = std::reference_wrapper<T>;
    records::Reading<Value> read(const fw::CommandCall& call) const {
        const std::shared_ptr<T> state = call.app.try_state<T>();
        if (!state) state_not_managed(call.name);
        return std::ref(*state);
    }
};

/// The argument under `name`, of kind `Kind`.
template <class Kind> struct Key {
    using Value = typename Kind::Value;
    std::string_view name;
    records::Reading<Value> read(const fw::CommandCall& call) const {
        return read_argument<Kind>(call.name, call.args, name);
    }
};

template <class Kind> constexpr Key<Kind> key(std::string_view name) { return Key<Kind>{name}; }

// Answers of the bodies that return a value.
fw::Json to_answer(const records::MousePosition& position);
fw::Json to_answer(const hotkey::Hotkey& row);
fw::Json to_answer(const std::vector<hotkey::Hotkey>& rows);

/// Reads the sources in order and runs `body` with what they read, then answers the call.
template <class Body, class... Sources>
void run(fw::CommandCall& call, Body body, const Sources&... sources) {
    std::tuple<std::optional<typename Sources::Value>...> values;
    std::string refusal;
    auto read_one = [&]<std::size_t I>(const auto& source) {
        auto reading = source.read(call);
        if (!reading.ok()) {
            refusal = reading.reason();
            return false;
        }
        std::get<I>(values).emplace(std::move(reading).take());
        return true;
    };
    const bool all_read = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (read_one.template operator()<I>(sources) && ...);
    }
    (std::index_sequence_for<Sources...>{});
    if (!all_read) {
        call.responder.reject(refusal);
        return;
    }
    auto run_body = [&] { return std::apply([&](auto&... v) { return body(*v...); }, values); };
    if constexpr (std::is_void_v<decltype(run_body())>) {
        run_body();
        call.responder.resolve(nullptr);
    } else {
        call.responder.resolve(to_answer(run_body()));
    }
}

}  // namespace tavrel_desktop::command::bind
