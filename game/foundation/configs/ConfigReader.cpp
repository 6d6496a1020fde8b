/*
 * Checks designer numbers one JSON field at a time and stores those that pass. Float and Int look
 * the field up, test its type, then its limit, and write the caller's variable last, so a refused
 * field keeps its default. Refusals go to the shared AssetReader, whose state HadProblems reports
 * later.
 */
#include "foundation/configs/ConfigReader.h"

#include <cstdio>
#include <limits>

#include "engine/Debug.h"

namespace Varnholt {
namespace {

std::string Number(double value) {
    char text[32];
    // Ten significant digits keep a limit such as 1000000 readable, where plain %g would print
    // 1e+06.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

std::string Limit::Text() const {
    return (minimumExcluded ? "> " : ">= ") + Number(minimum) + " and <= " + Number(maximum);
}

const nlohmann::json* ConfigReader::Find(std::string_view field) {
    auto it = asset.Raw().find(field);
    if (it == asset.Raw().end()) {
        asset.Problem(field, "is missing; the fighter is left out");
        return nullptr;
    }
    // Points into the asset's JSON and must not outlive it; a field present as null is found here
    // and fails the type test instead.
    return &*it;
}

void ConfigReader::Float(std::string_view field, float& value, Limit limit) {
    const nlohmann::json* json = Find(field);
    if (!json) return;
    if (!json->is_number()) {
        asset.Problem(field, "must be a number, not " + engine::Debug::Clip(json->dump()) +
                                 "; the fighter is left out");
        return;
    }
    double number = json->get<double>();
    if (!limit.Allows(number)) {
        asset.Problem(field, "is " + engine::Debug::Clip(json->dump()) + ", must be " + limit.Text() +
                                 "; the fighter is left out");
        return;
    }
    value = static_cast<float>(number);
}

void ConfigReader::Int(std::string_view field, int& value, Limit limit) {
    const nlohmann::json* json = Find(field);
    if (!json) return;
    // nlohmann::json stores 2.0 as a floating-point number, so it is refused just like 2.5.
    if (!json->is_number_integer()) {
        asset.Problem(field, "must be a whole number, not " + engine::Debug::Clip(json->dump()) +
                                 "; the fighter is left out");
        return;
    }
    // Unsigned values beyond the signed range are out of every limit anyway.
    double number = json->is_number_unsigned() ? static_cast<double>(json->get<std::uint64_t>())
                                               : static_cast<double>(json->get<std::int64_t>());
    if (!limit.Allows(number)) {
        asset.Problem(field, "is " + engine::Debug::Clip(json->dump()) + ", must be " + limit.Text() +
                                 "; the fighter is left out");
        return;
    }
    // Whole by now; the limit must lie within the int range for this cast to be defined.
    value = static_cast<int>(number);
}

void ConfigReader::NotBelow(std::string_view maxField, double maxValue, std::string_view minField,
                            double minValue) {
    // Equal ends pass. A bound refused earlier still holds its default here, so this can add a
    // second problem to an asset already broken.
    if (maxValue < minValue)
        asset.Problem(maxField, "is " + Number(maxValue) + ", below " + std::string(minField) + " (" +
                                    Number(minValue) + "); the fighter is left out");
}

}  // namespace Varnholt
