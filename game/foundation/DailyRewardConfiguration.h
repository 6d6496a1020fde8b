#pragma once

#include <string_view>
#include <vector>

#include "foundation/Enums.h"

namespace engine {
class AssetReader;
}

namespace Varnholt {

// One day of the daily reward cycle.
class DailyRewardConfiguration {
public:
    Varnholt::DayType DayType() const { return dayType; }
    int CoinAmount() const { return coinAmount; }
    bool Read(engine::AssetReader& reader);

private:
    Varnholt::DayType dayType = Varnholt::DayType::DAY_1;
    int coinAmount = 0;  // coins given that day [Limit: >= 0]
};

// Asset: the reward days in the order the cycle walks them.
class DailyRewardConfigurations {
public:
    static constexpr std::string_view ClassName = "DailyRewardConfigurations";
    static constexpr const char* AssetName = "DailyRewardConfigs/DailyRewardConfigurations";

    const std::vector<DailyRewardConfiguration>& ListDailyRewardConfiguration() const {
        return listDailyRewardConfiguration;
    }
    void Read(engine::AssetReader& reader);

private:
    std::vector<DailyRewardConfiguration> listDailyRewardConfiguration;  // [Limit: not empty]
};

}  // namespace Varnholt
