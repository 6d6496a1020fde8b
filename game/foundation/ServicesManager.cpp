#include "foundation/ServicesManager.h"

namespace Varnholt {

ServicesManager* ServicesManager::Instance() {
    // The object can only vanish under a test's engine reset; never hand out a dangling pointer.
    if (instance && !instanceObject) instance = nullptr;
    return instance;
}

void ServicesManager::Awake() {
    if (Instance() && instance != this) {
        engine::Destroy(&Owner());
        return;
    }
    instance = this;
    instanceObject = engine::ObjectRef(&Owner());
    Owner().MarkDontDestroyOnLoad();
}

void ServicesManager::OnDestroy() {
    if (instance == this) ResetForTests();
}

void ServicesManager::ResetForTests() {
    instance = nullptr;
    instanceObject = {};
}

}  // namespace Varnholt
