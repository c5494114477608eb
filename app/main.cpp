// Frosting: a children's kitchen game.
#include <cstdlib>  // defines __GLIBC__ where it is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are decoded into large buffers that live briefly. After one is
    // freed glibc raises its mmap threshold, so the next ones land in the
    // heap, whose holes never go back to the system (some 30 MiB over a whole
    // game). A fixed threshold gives each large buffer a mapping of its own,
    // returned when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    app::Options options;
    if (auto status = app::parseOptions(argc, argv, options))
        return *status;
    return app::run(options);
}
