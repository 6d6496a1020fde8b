/*
 * Copies values from a JSON record into variables that already hold their defaults, so leaving a
 * variable untouched is how a default survives. The scalar readers share one path: return if the
 * field is absent, check the JSON type, check the limits, and assign last. Numbers out of range
 * are clamped, while overlong text is refused whole. The range menders compare values already
 * read, so they must run after both ends are filled in.
 */
#include "foundation/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Varnholt::records {

void ReadInt(engine::AssetReader& reader, std::string_view field, int& value, std::int64_t minimum,
             std::int64_t maximum) {
    if (!reader.Has(field)) return;
    // at() throws on a missing key, so the Has check has to come first.
    const nlohmann::json& json = reader.Raw().at(std::string(field));
    // The JSON library parses 3.0 as a floating-point number, so it is refused here just like 3.5.
    if (!json.is_number_integer()) {
        reader.Problem(field, "is not a whole number; using the default");
        return;
    }
    // Unsigned values above the signed range are out of every limit anyway.
    std::int64_t read = json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX
                            ? INT64_MAX
                            : json.get<std::int64_t>();
    if (read < minimum || read > maximum) {
        std::int64_t clamped = std::clamp(read, minimum, maximum);
        reader.Problem(field, "is " + std::to_string(read) + ", out of range " + std::to_string(minimum) +
                                  " to " + std::to_string(maximum) + "; clamped to " +
                                  std::to_string(clamped));
        read = clamped;
    }
    // The clamp is the only guard for this narrowing cast, so callers must pass limits that fit an
    // int.
    value = static_cast<int>(read);
}

void ReadFloat(engine::AssetReader& reader, std::string_view field, float& value, float minimum,
               float maximum) {
    if (!reader.Has(field)) return;
    const nlohmann::json& json = reader.Raw().at(std::string(field));
    if (!json.is_number()) {
        reader.Problem(field, "is not a number; using the default");
        return;
    }
    double read = json.get<double>();
    // Compared as double, before narrowing: 1e300 with a maximum of 1000 becomes 1000 and never
    // reaches the float cast, which is undefined for values a float cannot hold.
    if (read < minimum || read > maximum) {
        reader.Problem(field, "is out of range; clamped");
        read = std::clamp(read, static_cast<double>(minimum), static_cast<double>(maximum));
    }
    value = static_cast<float>(read);
}

void ReadString(engine::AssetReader& reader, std::string_view field, std::string& value,
                std::size_t maxBytes) {
    if (!reader.Has(field)) return;
    const nlohmann::json& json = reader.Raw().at(std::string(field));
    if (!json.is_string()) {
        reader.Problem(field, "is not text; using the default");
        return;
    }
    const std::string& text = json.get_ref<const std::string&>();
    // Counts bytes, not characters; a text of exactly maxBytes still passes.
    if (text.size() > maxBytes) {
        reader.Problem(field, "is " + std::to_string(text.size()) + " bytes long, more than " +
                                  std::to_string(maxBytes) + "; using the default");
        return;
    }
    value = text;
}

std::size_t BoundedCount(engine::AssetReader& reader, std::string_view field, std::size_t size,
                         std::size_t maxEntries) {
    if (size <= maxEntries) return size;
    reader.Problem(field, "holds " + std::to_string(size) + " entries, more than " +
                              std::to_string(maxEntries) + "; the first " + std::to_string(maxEntries) +
                              " are used");
    return maxEntries;
}

// Checks only the top level of this reader's object, so a nested record needs its own call with
// its own reader.
void ReportUnknownFields(engine::AssetReader& reader, std::initializer_list<std::string_view> known) {
    for (auto it = reader.Raw().begin(); it != reader.Raw().end(); ++it) {
        if (it.key() == "class") continue;
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            reader.Problem(it.key(), "is not a field of this record; ignored");
    }
}

void MendExclusiveRange(engine::AssetReader& reader, std::string_view maximumField, int minimum,
                        int& maximum) {
    // With minimum 5, a maximum of 5 or less becomes 6, which leaves 5 as the only value.
    if (maximum > minimum) return;
    reader.Problem(maximumField, "must be above its minimum (the upper end is excluded); set to minimum + 1");
    maximum = minimum == INT32_MAX ? minimum : minimum + 1;
}

void MendInclusiveRange(engine::AssetReader& reader, std::string_view maximumField, float minimum,
                        float& maximum) {
    // Equal ends are valid here because the maximum itself belongs to the range.
    if (maximum >= minimum) return;
    reader.Problem(maximumField, "is below its minimum; set to the minimum");
    maximum = minimum;
}

}  // namespace Varnholt::records
