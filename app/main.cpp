#include "app/Registration.h"
int main() {
    app::registerAllBehaviours();
    return 0;
}
