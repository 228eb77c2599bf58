#include "check/KeyPress.h"

namespace check {

KeyPress ReadKeyPress() {
    return {};
}

}  // namespace check
