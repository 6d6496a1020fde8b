#pragma once

#include <string>

#include "engine/GameObject.h"

namespace Varnholt {

// The model shown in the fighter scene while the fighter of that name is selected. Built by the
// scene, so it has no asset form.
class FighterObjectConfiguration {
public:
    FighterObjectConfiguration() = default;
    FighterObjectConfiguration(std::string fighterName, engine::GameObject* fighterObject)
        : fighterName(std::move(fighterName)), fighterObject(fighterObject) {}

    const std::string& FighterName() const { return fighterName; }
    engine::GameObject* FighterObject() const { return fighterObject.Get(); }

private:
    std::string fighterName;
    engine::ObjectRef fighterObject;
};

}  // namespace Varnholt
