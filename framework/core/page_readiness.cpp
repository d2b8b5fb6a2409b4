// The work held for pages that have not said they are ready.
#include "fw/page_readiness.h"

#include <utility>

namespace fw {

// Keeps work queued per page id; an entry in loading_ means not ready, so an id never seen counts
// as ready, though hold() creates an entry too.
void PageReadiness::loading(uint64_t id) { loading_[id]; }

bool PageReadiness::is_ready(uint64_t id) const { return !loading_.contains(id); }

bool PageReadiness::hold(uint64_t id, Work work) {
    Loading& page = loading_[id];
    page.held.push_back(std::move(work));
    if (page.held.size() <= limit) return false;
    page.held.pop_front();
    // True just for the entry's first drop; later drops return false.
    return !std::exchange(page.dropped, true);
}

std::vector<PageReadiness::Work> PageReadiness::take_ready(uint64_t id) {
    auto page = loading_.extract(id);
    if (page.empty()) return {};
    auto& held = page.mapped().held;
    return {std::make_move_iterator(held.begin()), std::make_move_iterator(held.end())};
}

}  // namespace fw
