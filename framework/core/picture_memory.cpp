#include "fw/picture_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace fw {
namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

}  // namespace

void* allocate_picture_memory(std::size_t bytes) {
    if (bytes < huge_page) {
        if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
        throw std::bad_alloc();
    }
    const std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* memory = std::aligned_alloc(huge_page, rounded);
    if (!memory) throw std::bad_alloc();
    // Only a hint: without huge pages the memory behaves as any other.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void free_picture_memory(void* memory) noexcept { std::free(memory); }

}  // namespace fw
