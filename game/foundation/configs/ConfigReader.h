#pragma once

#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace Varnholt {

// The allowed values of a designer number, checked when its asset is read.
struct Limit {
    double minimum = 0;
    double maximum = 0;
    bool minimumExcluded = false;  // true for "> minimum", false for ">= minimum"

    static constexpr Limit Between(double minimum, double maximum) { return {minimum, maximum, false}; }
    static constexpr Limit AboveZero(double maximum) { return {0, maximum, true}; }

    bool Allows(double value) const {
        return (minimumExcluded ? value > minimum : value >= minimum) && value <= maximum;
    }
    std::string Text() const;
};

// Reads the fields of one configuration asset with their types and limits. A field that is missing,
// of the wrong type or outside its limits is logged with the asset's file and the field's name; the
// asset then counts as broken and its fighter is left out (the log says so, field by field).
class ConfigReader {
public:
    explicit ConfigReader(engine::AssetReader& asset) : asset(asset) {}

    // `value` holds the default on entry.
    void Float(std::string_view field, float& value, Limit limit);
    // Only whole JSON numbers are accepted: 2.5 or true for an int field is a designer's mistake.
    void Int(std::string_view field, int& value, Limit limit);
    // The upper end of a range may not lie below its lower end.
    void NotBelow(std::string_view maxField, double maxValue, std::string_view minField, double minValue);

    bool HadProblems() const { return asset.HadProblems(); }

private:
    const nlohmann::json* Find(std::string_view field);

    engine::AssetReader& asset;
};

// Base of every fighter configuration asset: remembers whether the asset was read without problems,
// so loaders hand out only sound assets.
class ConfigAsset {
public:
    bool IsValid() const { return valid; }

protected:
    void Finish(const ConfigReader& read) { valid = !read.HadProblems(); }

private:
    bool valid = false;
};

}  // namespace Varnholt
