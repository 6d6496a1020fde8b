/*
 * Plays one-shot particle effects from a pool per EffectKind. Create takes an inactive instance or
 * makes one from the kind's template, places and activates it, and starts CRPlayParticle, which
 * switches it off after PlaySeconds and so frees it. `lists` and `objects` run in parallel: the
 * same index holds an effect and the reference that tells whether its object still exists.
 */
#include "battle/EffectManager.h"

#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace Varnholt {

// Goes by the object reference, so a manager whose object is gone gives null instead of a dangling
// pointer.
EffectManager* EffectManager::Instance() {
    return instanceObject.Get() ? instance : nullptr;
}

// The newest manager wins and the earlier one's object is destroyed.
void EffectManager::Awake() {
    if (Instance() && instance != this) engine::Destroy(&instance->Owner());
    instance = this;
    instanceObject = &Owner();
}

// Clears only its own registration, so a replaced manager going away later leaves its successor in
// place.
void EffectManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        instanceObject = {};
    }
}

void EffectManager::ResetForTests() {
    instance = nullptr;
    instanceObject = {};
}

engine::ParticleSystem* EffectManager::Create(EffectKind kind, glm::vec3 pos) {
    auto& list = lists[static_cast<int>(kind)];
    auto& listObjects = objects[static_cast<int>(kind)];
    // Instances destroyed all the same leave the lists; while no object at all was destroyed since the
    // last look, none was.
    std::uint64_t& lookedAt = destructionsSeen[static_cast<int>(kind)];
    if (lookedAt != engine::Runtime::Destructions()) {
        // Walks backwards so that an erase shifts only entries already checked; both lists lose
        // the same index to stay in step.
        for (std::size_t i = list.size(); i-- > 0;)
            if (!listObjects[i].Get()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                listObjects.erase(listObjects.begin() + static_cast<std::ptrdiff_t>(i));
            }
        lookedAt = engine::Runtime::Destructions();
    }
    engine::ParticleSystem* effect = nullptr;
    // Being inactive is the only mark of a free instance, so one switched off by other code counts
    // as free too.
    for (engine::ParticleSystem* candidate : list)
        if (!candidate->Owner().ActiveSelf()) {
            effect = candidate;
            break;
        }
    if (!effect) {
        const std::string& templateName = effectTemplates[static_cast<int>(kind)];
        engine::GameObject* object =
            templateName.empty() || !engine::Templates::Has(templateName)
                ? nullptr
                : engine::Templates::Instantiate(templateName, nullptr,
                                                 engine::Templates::Activation::Inactive);
        effect = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!effect) {
            engine::Debug::LogError("EffectManager: no particle template for effect " +
                                    std::to_string(static_cast<int>(kind)));
            return nullptr;
        }
        object->GetTransform().SetPosition(pos);
        list.push_back(effect);
        listObjects.push_back(object);
    }
    // Placed before activation, so a reused effect does not show up where it last played.
    effect->GetTransform().SetPosition(pos);
    effect->Owner().SetActive(true);
    StartRoutine(CRPlayParticle(effect));
    return effect;
}

// Every kind, the deploy flash included, goes back to its pool after playing; a flash that stayed
// active would make every deploy add an instance.
engine::Routine EffectManager::CRPlayParticle(engine::ParticleSystem* par) {
    // The effect may be destroyed during the wait, so `par` must not be touched afterwards until
    // this reference has been checked.
    engine::ObjectRef object = &par->Owner();
    par->Play();
    co_await engine::WaitForSeconds(PlaySeconds);
    if (!object.Get()) co_return;
    // Detached first, so an idle instance does not stay under a parent it was given while playing
    // and get destroyed with it.
    par->GetTransform().SetParent(nullptr);
    par->Owner().SetActive(false);
}

}  // namespace Varnholt
