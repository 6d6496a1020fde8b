/*
 * Reads the scenery asset and turns each of its entries into a root object with parts under it.
 * Loading fills the records through the two Read methods; Build then walks them and returns one
 * root per entry. Choosing which environment is visible is left to whoever receives the roots.
 */
#include "interface/scenes/EnvironmentDecorations.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

bool EnvironmentDecoration::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"name", "parts"});
    records::ReadString(reader, "name", name);
    // An unnamed entry is refused before its parts are read: the name becomes the root object's
    // name, and the scene drivers compare that with the current environment.
    if (name.empty()) {
        reader.Problem("name", "is missing or empty");
        return false;
    }
    parts = detail::ReadParts(reader, "parts");
    return true;
}

void EnvironmentDecorationSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"environments"});
    environments = records::ReadRecordList<EnvironmentDecoration>(reader, "environments");
}

std::vector<engine::GameObject*> EnvironmentDecorationSettings::Build(engine::GameObject& parent) {
    std::vector<engine::GameObject*> roots;
    auto settings = engine::Resources::Load<EnvironmentDecorationSettings>(AssetName);
    if (!settings) {
        engine::Debug::LogError(std::string("Environments: ") + AssetName + " did not load; no scenery");
        return roots;
    }
    for (const EnvironmentDecoration& environment : settings->environments) {
        engine::GameObject* root = engine::GameObject::Create(environment.name, &parent);
        AddParts(*root, environment.parts);
        roots.push_back(root);
    }
    return roots;
}

}  // namespace Varnholt
