#include <gtest/gtest.h>

#include "engine/Application.h"
#include "foundation/GameIdentity.h"

// Every test binary runs as the game does: VARNHOLT_* variables, the varnholt data folder. A test
// that wants another identity sets it and puts the game's back.
int main(int argc, char** argv) {
    engine::Application::SetIdentity(Varnholt::GameIdentity());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
