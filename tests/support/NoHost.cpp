// The eight host operations for a test program that reaches the plug-in's script (its
// settings, its state) but never runs it: none of them may be called. The program links
// this host (tavrinel_host_none) instead of the simulated host.
#include <cstdio>
#include <cstdlib>

#include "host/HostApi.h"

namespace {

[[noreturn]] void NoHost(const char* operation) {
    std::fprintf(stderr, "host operation %s called in a program without a host\n", operation);
    std::abort();
}

}  // namespace

extern "C" {
void scriptRegister(HINSTANCE, ScriptEntry) {
    NoHost("scriptRegister");
}
void scriptUnregister(HINSTANCE) {
    NoHost("scriptUnregister");
}
void keyboardHandlerRegister(KeyboardHandler) {
    NoHost("keyboardHandlerRegister");
}
void keyboardHandlerUnregister(KeyboardHandler) {
    NoHost("keyboardHandlerUnregister");
}
void scriptWait(std::uint32_t) {
    NoHost("scriptWait");
}
void nativeInit(std::uint64_t) {
    NoHost("nativeInit");
}
void nativePush64(std::uint64_t) {
    NoHost("nativePush64");
}
std::uint64_t* nativeCall() {
    NoHost("nativeCall");
}
}  // extern "C"
