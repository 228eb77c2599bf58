// The baseline script, in a file of its own so that, like the plug-in's loop, it reaches
// scriptWait through an ordinary call that the compiler cannot inline.
#include "bench/BenchHost.h"

namespace bench {

void RunWaitOnlyScript() {
    for (;;) {
        scriptWait(0);
    }
}

}  // namespace bench
