// Answers to a page's pending call: a script that settles it, run in the calling page.
#include "fw/command.h"

#include "fw/app_core.h"

namespace fw {

namespace {

std::string as_script_value(const Json& value) {
    // JSON text is a valid JavaScript expression; bad UTF-8 from a body is replaced rather
    // than breaking the answer.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Responder::Responder(std::shared_ptr<AppCore> app, uint64_t window_id, uint64_t call_id)
    : app_(std::move(app)), window_id_(window_id), call_id_(call_id) {}

void Responder::resolve(const Json& value) {
    if (used_) return;
    used_ = true;
    if (!app_) return;
    app_->eval_if_present(window_id_, "window.__TAVREL_IPC__.receive(" + std::to_string(call_id_) +
                                          ", true, " + as_script_value(value) + ")");
}

void Responder::reject(const std::string& text) {
    if (used_) return;
    used_ = true;
    if (!app_) return;
    app_->eval_if_present(window_id_, "window.__TAVREL_IPC__.receive(" + std::to_string(call_id_) +
                                          ", false, " + as_script_value(Json(text)) + ")");
}

}  // namespace fw
