#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

// Field readers for the designers' records. A missing field keeps the record's default without a
// word; a wrong type or a value out of its limits is reported with file and field and mended.
namespace Varnholt::records {

// Upper bounds for what a record may hold, so no asset can make loading take unbounded time or memory.
inline constexpr std::size_t MaxListEntries = 1000;
inline constexpr std::size_t MaxTextBytes = 4096;

// Whole numbers only: 3.5 for a count is a mistake worth reporting, not something to truncate.
void ReadInt(engine::AssetReader& reader, std::string_view field, int& value, std::int64_t minimum,
             std::int64_t maximum);
void ReadFloat(engine::AssetReader& reader, std::string_view field, float& value, float minimum,
               float maximum);
// Text longer than maxBytes keeps the default, with a report.
void ReadString(engine::AssetReader& reader, std::string_view field, std::string& value,
                std::size_t maxBytes = MaxTextBytes);

// Reports every member of the object that is neither "class" nor one of `known` (a typo in a
// field name would otherwise silently keep the default).
void ReportUnknownFields(engine::AssetReader& reader, std::initializer_list<std::string_view> known);

// An int range [minimum, maximum): an empty one becomes {minimum}.
void MendExclusiveRange(engine::AssetReader& reader, std::string_view maximumField, int minimum,
                        int& maximum);
// A float range [minimum, maximum]: a reversed one becomes the single value minimum.
void MendInclusiveRange(engine::AssetReader& reader, std::string_view maximumField, float minimum,
                        float& maximum);

// Reports a list longer than maxEntries; gives how many entries to read.
std::size_t BoundedCount(engine::AssetReader& reader, std::string_view field, std::size_t size,
                         std::size_t maxEntries);

// Reads an array of nested records; entries that are not objects or whose Read returns false are
// dropped with a report, and so is every entry past maxEntries. Nested readers name the entry as
// "field[index]" in their reports.
template <class Record>
std::vector<Record> ReadRecordList(engine::AssetReader& reader, std::string_view field,
                                   std::size_t maxEntries = MaxListEntries) {
    std::vector<Record> records;
    if (!reader.Has(field)) return records;
    const nlohmann::json& list = reader.Raw().at(std::string(field));
    if (!list.is_array()) {
        reader.Problem(field, "is not a list; left empty");
        return records;
    }
    std::size_t count = BoundedCount(reader, field, list.size(), maxEntries);
    for (std::size_t i = 0; i < count; i++) {
        std::string entryName = std::string(field) + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            reader.Problem(entryName, "is not an object; dropped");
            continue;
        }
        engine::AssetReader entryReader(list[i], reader.File() + " " + entryName);
        Record record;
        if (record.Read(entryReader))
            records.push_back(std::move(record));
        else
            reader.Problem(entryName, "cannot be used; dropped");
    }
    return records;
}

}  // namespace Varnholt::records
