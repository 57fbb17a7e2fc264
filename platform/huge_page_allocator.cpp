#include "platform/huge_page_allocator.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace brisolt {
namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

std::size_t roundedToHugePages(std::size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

}  // namespace

void* allocateLarge(std::size_t bytes)
{
    if (bytes < hugePage)
        return ::operator new(bytes);
    const std::size_t size = roundedToHugePages(bytes);
    void* block = std::aligned_alloc(hugePage, size);
    if (!block)
        throw std::bad_alloc();
    // Only advice: where the system keeps huge pages off, the block is paged as usual.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void freeLarge(void* block, std::size_t bytes)
{
    if (bytes < hugePage)
        ::operator delete(block);
    else
        std::free(block);
}

}  // namespace brisolt
