// The eight host operations, as native builds of the plug-in link them: each acts on the
// active simulated host.
#include <cstdio>
#include <cstdlib>

#include "host/HostApi.h"
#include "sim/SimHost.h"

namespace {

// Looks the host up on each call instead of keeping it, because one host can end and another start
// within the same process. With none active the process ends here with a message rather than going
// on through a null pointer.
sim::SimHost& Host() {
    sim::SimHost* host = sim::SimHost::Active();
    if (host == nullptr) {
        std::fputs("simulated host: a host operation was called with no host running\n", stderr);
        std::abort();
    }
    return *host;
}

}  // namespace

extern "C" {
void scriptRegister(HINSTANCE module, ScriptEntry entry) {
    Host().ScriptRegister(module, entry);
}
void scriptUnregister(HINSTANCE module) {
    Host().ScriptUnregister(module);
}
void keyboardHandlerRegister(KeyboardHandler handler) {
    Host().KeyboardHandlerRegister(handler);
}
void keyboardHandlerUnregister(KeyboardHandler handler) {
    Host().KeyboardHandlerUnregister(handler);
}
void scriptWait(std::uint32_t waitMs) {
    Host().ScriptWait(waitMs);
}
void nativeInit(std::uint64_t hash) {
    Host().NativeInit(hash);
}
void nativePush64(std::uint64_t argument) {
    Host().NativePush64(argument);
}
// The pointer leads into the active host's own storage, so the caller must not free it or use it
// after that host is gone.
std::uint64_t* nativeCall() {
    return Host().NativeCall();
}
}
