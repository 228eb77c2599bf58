// The DLL's own allocation functions (Windows only), for the heap copies the settings
// loading takes.
//
// The C++ library's versions throw std::bad_alloc when memory runs out, and throwing links
// the whole C++ exception runtime into the DLL (unwinder, type information, the demangler
// of the default terminate handler, a threads library): more than 100 KiB for a plug-in of
// a few. The plug-in catches nothing, so running out of memory ends the game either way;
// these end it at once, with abort, and otherwise allocate from the C runtime's heap.
#include <cstdlib>
#include <new>

namespace {

void* Allocate(std::size_t size) {
    void* memory = std::malloc(size != 0 ? size : 1);  // every allocation gets its own address
    if (memory == nullptr) {
        std::abort();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
