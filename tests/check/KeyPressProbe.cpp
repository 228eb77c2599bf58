// Waits for key presses as the checker's key picker does and prints what each gave, a line
// each: "key 0x74", "cancelled" or "no keyboard". For the tests that feed it key presses.
//
//   key_press_probe [COUNT]   COUNT key presses one after the other, by default 1
#include <cstdio>
#include <cstdlib>

#include "check/KeyPress.h"
#include "common/KeyNames.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    for (int i = 0; i < count; ++i) {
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
        std::fflush(stdout);
    }
    return 0;
}
