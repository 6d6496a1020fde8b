/*
 * Finds a kind by its exact, case-sensitive name, searching the table row by row; an unknown name
 * gives nullopt.
 */
#include "foundation/FighterKinds.h"

namespace Varnholt {

std::optional<FighterID> FighterIDFromName(std::string_view name) {
    for (const FighterKind& kind : FighterKindTable)
        if (kind.name == name) return kind.id;
    return std::nullopt;
}

}  // namespace Varnholt
