#pragma once

namespace Engine {

// Asks for the first two cache lines of an object that a loop will reach a few steps later, so that
// walks over objects scattered on the heap overlap their waits for memory. Only a hint: it reads nothing.
inline void PrefetchObject(const void* object) {
#if defined(__GNUC__)
    __builtin_prefetch(object);
    __builtin_prefetch(static_cast<const char*>(object) + 64);
#else
    (void)object;
#endif
}

}  // namespace Engine
