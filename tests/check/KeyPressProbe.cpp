// Waits for one key press as the checker's key picker does and prints what it got, for the
// tests that feed it key presses: "key 0x74", "cancelled" or "no keyboard".
#include <cstdio>

#include "check/KeyPress.h"
#include "common/KeyNames.h"

int main() {
    const check::KeyPress press = check::ReadKeyPress();
    switch (press.kind) {
        case check::KeyPressKind::Key:
            std::printf("key %s\n", common::HexCode(press.code).c_str());
            break;
        case check::KeyPressKind::Cancelled:
            std::printf("cancelled\n");
            break;
        case check::KeyPressKind::NoKeyboard:
            std::printf("no keyboard\n");
            break;
    }
    return 0;
}
