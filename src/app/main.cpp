// Placeholder entry point until the game process arrives.
#include "engine/core/Log.h"
int main() {
    qf::Log::Info("quiverfall");
    return 0;
}
