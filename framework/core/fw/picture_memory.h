#pragma once
// Memory for pictures and their encodings. A monitor-sized buffer is asked of the kernel in
// huge pages where it offers them, so fresh memory costs a few page faults instead of
// thousands: a capture made by a process of its own spent most of its time in them. Bytes
// a vector of them grows by are left unset, not zeroed: every page a picture or encoder
// never writes (most of a compressor's worst-case output buffer) is never faulted in.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace fw {

/// Raises std::bad_alloc when there is no memory; `free_picture_memory` gives it back.
void* allocate_picture_memory(std::size_t bytes);
void free_picture_memory(void* memory) noexcept;

template <class T> struct PictureAllocator {
    using value_type = T;
    PictureAllocator() = default;
    template <class U> PictureAllocator(const PictureAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocate_picture_memory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t) noexcept { free_picture_memory(memory); }
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const PictureAllocator<U>&) const noexcept { return true; }
};

/// Bytes whose `resize` leaves the new ones unset: their writer fills them.
using PictureBytes = std::vector<uint8_t, PictureAllocator<uint8_t>>;

}  // namespace fw
