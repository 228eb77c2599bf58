// A program whose code reaches every host operation: the plug-in's entry registers the script
// and the keyboard handler, and the script waits and calls natives. The host seam's tests
// link it with two hosts and with none, and expect both links to fail.
#include "entry/PluginEntry.h"

int main() {
    return PluginEntry(nullptr, REASON_PROCESS_ATTACH, nullptr);
}
