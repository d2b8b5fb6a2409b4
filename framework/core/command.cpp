// Answers to a page's pending call, each handed to the backend on the main thread: over
// the backend's own way back to the call when it gave one, otherwise by a script that
// settles it in the calling page.
#include "fw/command.h"

#include <utility>

#include "fw/app_core.h"

namespace fw {

namespace {

std::string as_json_text(const Json& value) {
    // Bad UTF-8 from a body is replaced rather than breaking the answer.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Responder::Responder(std::shared_ptr<AppCore> app, uint64_t window_id, uint64_t call_id, uint64_t reply)
    : app_(std::move(app)), window_id_(window_id), call_id_(call_id), reply_(reply) {}

Responder::~Responder() { release(); }

Responder::Responder(Responder&& other) noexcept
    : app_(std::move(other.app_)),
      window_id_(other.window_id_),
      call_id_(other.call_id_),
      reply_(std::exchange(other.reply_, 0)),
      used_(other.used_) {}

Responder& Responder::operator=(Responder&& other) noexcept {
    if (this == &other) return *this;
    release();
    app_ = std::move(other.app_);
    window_id_ = other.window_id_;
    call_id_ = other.call_id_;
    reply_ = std::exchange(other.reply_, 0);
    used_ = other.used_;
    return *this;
}

void Responder::release() {
    if (app_ && !used_ && reply_ != 0) app_->forget_reply(window_id_, reply_);
    reply_ = 0;
}

void Responder::resolve(const Json& value) { settle(true, as_json_text(value)); }

void Responder::reject(const std::string& text) { settle(false, as_json_text(Json(text))); }

void Responder::settle(bool ok, std::string value) {
    if (used_) return;
    used_ = true;
    if (!app_) return;
    app_->answer(window_id_, PageAnswer{call_id_, reply_, ok, std::move(value)});
}

}  // namespace fw
