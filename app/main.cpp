// Frosting: a children's kitchen game.
#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::parseOptions(argc, argv, options))
        return *status;
    return app::run(options);
}
