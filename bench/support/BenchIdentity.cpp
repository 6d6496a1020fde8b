#include "engine/Application.h"
#include "foundation/GameIdentity.h"

// The benchmarks run the game's code as the game does (VARNHOLT_GL=es, VARNHOLT_RESOURCES, the
// varnholt folders). Set while the program starts, before any benchmark's main reads it.
namespace {

[[maybe_unused]] const bool identitySet = [] {
    engine::Application::SetIdentity(Varnholt::GameIdentity());
    return true;
}();

}  // namespace
