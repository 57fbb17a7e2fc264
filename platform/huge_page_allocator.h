#pragma once
// An allocator for arrays of megabytes that are filled soon after they are made, such as an RTF
// colour table's with a colour a character. Fresh memory costs a page fault for every 4 KB first
// touched, which over megabytes adds up to milliseconds (more in a virtual machine); so blocks of
// 2 MB and more are aligned to 2 MB and offered to the system for transparent huge pages, which
// fault in 2 MB at a time. Smaller blocks come from operator new as usual.
#include <cstddef>
#include <vector>

namespace brisolt {

void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes);

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&)
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(allocateLarge(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) { freeLarge(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const
    {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace brisolt
