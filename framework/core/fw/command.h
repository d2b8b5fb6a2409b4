#pragma once
// One call of a page command, as the framework hands it to the host's command handler.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fw/app.h"
#include "fw/window.h"

namespace fw {

/// JSON with object members in the order they were written. A key repeated in a page's
/// call keeps the place of its first occurrence and the value of its last.
using Json = nlohmann::ordered_json;

/// Answers one pending call of a page, at most once. An answer to a page that has gone
/// is dropped without error. Dropping an unused Responder leaves the call pending.
class Responder {
public:
    Responder() = default;
    /// `reply`: the backend's way back to the call (0 for none).
    Responder(std::shared_ptr<AppCore> app, uint64_t window_id, uint64_t call_id, uint64_t reply = 0);
    ~Responder();
    Responder(Responder&& other) noexcept;
    Responder& operator=(Responder&& other) noexcept;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    void resolve(const Json& value);
    void reject(const std::string& text);
    bool used() const noexcept { return used_; }

private:
    void settle(bool ok, std::string value);
    /// Lets the backend drop its way back to a call that will never be answered.
    void release();

    std::shared_ptr<AppCore> app_;
    uint64_t window_id_ = 0;
    uint64_t call_id_ = 0;
    uint64_t reply_ = 0;
    bool used_ = false;
};

struct CommandCall {
    std::string name;
    Json args;  ///< always an object
    Window window;
    AppHandle app;
    Responder responder;
};

}  // namespace fw
