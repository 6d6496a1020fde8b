/*
 * Reads the figures of the fighter kinds from an asset and builds one under a given object,
 * falling back to a logged plain box.
 */
#include "battle/fighters/FighterLooks.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"

namespace Varnholt {
// Alpha keeps the part's own value. A channel of 0.2 against a side's 1.0 at strength 0.25 becomes
// 0.4.
glm::vec4 SideTinted(const glm::vec4& color, const glm::vec4& sideColor, float strength) {
    glm::vec4 tinted = color + (sideColor - color) * std::clamp(strength, 0.0f, 1.0f);
    tinted.w = color.w;
    return tinted;
}

// The pointer leads into the caller's vector and holds only while that vector is left unchanged.
const PrimitivePart* FindPart(const std::vector<PrimitivePart>& parts, std::string_view name) {
    for (const PrimitivePart& part : parts)
        if (part.name == name) return &part;
    return nullptr;
}

bool FighterLook::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"kind", "parts"});
    std::string kindName;
    records::ReadString(reader, "kind", kindName);
    std::optional<FighterID> read = FighterIDFromName(kindName);
    if (!read) {
        // The record is refused before its parts are read.
        reader.Problem("kind", "names no fighter kind");
        return false;
    }
    kind = *read;
    parts = detail::ReadParts(reader, "parts");
    return true;
}

void FighterLookSettings::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"looks"});
    looks = records::ReadRecordList<FighterLook>(reader, "looks");
}

// The first look of the kind wins, and its parts are copied out.
std::optional<std::vector<PrimitivePart>> FighterLookSettings::PartsOf(FighterID kind) {
    auto settings = engine::Resources::Load<FighterLookSettings>(AssetName);
    if (settings)
        for (const FighterLook& look : settings->looks)
            if (look.kind == kind) return look.parts;
    return std::nullopt;
}

void FighterLookSettings::Build(engine::GameObject& root, FighterID kind) {
    // A look with an empty part list still counts as found, so it brings no box.
    if (std::optional<std::vector<PrimitivePart>> parts = PartsOf(kind)) {
        AddParts(root, *parts);
        return;
    }
    engine::Debug::LogError("Fighter looks: no look for " + std::string(FighterIDName(kind)) + " in " +
                            AssetName + "; showing a box");
    PrimitivePart box;
    box.name = "Box";
    box.position = {0.0f, 0.5f, 0.0f};
    AddParts(root, {box});
}

}  // namespace Varnholt
