#include "foundation/CoreArchitecture.h"

#include <memory>

#include "platform/ads/AdUtils.h"
#include "platform/gift/TapGiftUtils.h"
#include "platform/login/LoginUtils.h"

namespace Varnholt {
namespace {

// One object for the whole run: a test's reset clears it in place, because event registrations
// tied to scene objects keep pointing at its bus until those objects are destroyed.
CoreArchitecture& TheArchitecture() {
    static CoreArchitecture architecture;
    return architecture;
}

bool& Initialised() {
    static bool initialised = false;
    return initialised;
}

}  // namespace

CoreArchitecture& CoreArchitecture::Interface() {
    CoreArchitecture& architecture = TheArchitecture();
    if (!Initialised()) {
        Initialised() = true;
        architecture.Init();
    }
    return architecture;
}

void CoreArchitecture::Init() {
    RegisterUtility<ILoginUtils>(std::make_shared<LoginUtils>());
    RegisterUtility<IAdUtils>(std::make_shared<AdUtils>());
    RegisterUtility<ITapGiftUtils>(std::make_shared<TapGiftUtils>());
}

void CoreArchitecture::ResetForTests() {
    CoreArchitecture& architecture = TheArchitecture();
    static_cast<engine::Architecture&>(architecture) = engine::Architecture();
    // Clearing keeps the bus's id counter, so a stale registration can never remove a new one.
    architecture.eventSystem.Clear();
    Initialised() = false;
}

}  // namespace Varnholt
