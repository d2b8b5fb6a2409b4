#pragma once
// Memory for pictures and their encodings. A monitor-sized buffer is asked of the kernel in
// huge pages where it offers them, so fresh memory costs a few page faults instead of
// thousands: a capture made by a process of its own spent most of its time in them.
#include <cstddef>
#include <cstdint>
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
    template <class U> bool operator==(const PictureAllocator<U>&) const noexcept { return true; }
};

using PictureBytes = std::vector<uint8_t, PictureAllocator<uint8_t>>;

}  // namespace fw
