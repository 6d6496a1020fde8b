/*
 * Loads the daily reward days from an asset. Each record checks its own fields and returns false
 * when its day is unknown, and the list reports a problem when it ends up empty.
 */
#include "foundation/DailyRewardConfiguration.h"

#include <cstdint>
#include <limits>

#include "foundation/RecordFields.h"

namespace Varnholt {

bool DailyRewardConfiguration::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"dayType", "coinAmount"});
    int day = static_cast<int>(dayType);
    // The full 32-bit range is accepted here so that DayTypeFromInt alone decides which numbers
    // are days: 8 passes, 9 is refused.
    records::ReadInt(reader, "dayType", day, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
    auto known = DayTypeFromInt(day);
    if (!known) {
        reader.Problem("dayType", "names no day (0 is DAY_1, 8 is DAY_9)");
        // Leaves before dayType or coinAmount is changed.
        return false;
    }
    dayType = *known;
    records::ReadInt(reader, "coinAmount", coinAmount, 0, std::numeric_limits<std::int32_t>::max());
    return true;
}

void DailyRewardConfigurations::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"listDailyRewardConfiguration"});
    listDailyRewardConfiguration =
        records::ReadRecordList<DailyRewardConfiguration>(reader, "listDailyRewardConfiguration");
    if (listDailyRewardConfiguration.empty())
        reader.Problem("listDailyRewardConfiguration", "holds no reward day; at least one is needed");
}

}  // namespace Varnholt
