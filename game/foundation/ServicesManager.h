#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace Varnholt {

class SoundManager;
class CoinManager;
class ShareManager;
class DailyRewardManager;
class LeaderboardManager;
class NotificationManager;

// The service locator: a component beside the six service components, kept across scene loads.
// The first instance stays; a later copy (one that comes with a reloaded scene) destroys its own
// object when it is created, with every service on it.
class ServicesManager : public engine::Behaviour {
public:
    // The services this locator hands out, as the scene wires them.
    struct Services {
        Varnholt::SoundManager* soundManager = nullptr;
        Varnholt::CoinManager* coinManager = nullptr;
        Varnholt::ShareManager* shareManager = nullptr;
        Varnholt::DailyRewardManager* dailyRewardManager = nullptr;
        Varnholt::LeaderboardManager* leaderboardManager = nullptr;
        Varnholt::NotificationManager* notificationManager = nullptr;
    };

    // The first live instance; nullptr before one is created.
    static ServicesManager* Instance();

    void SetServices(const Services& value) { services = value; }

    Varnholt::SoundManager* SoundManager() const { return services.soundManager; }
    Varnholt::CoinManager* CoinManager() const { return services.coinManager; }
    Varnholt::ShareManager* ShareManager() const { return services.shareManager; }
    Varnholt::DailyRewardManager* DailyRewardManager() const { return services.dailyRewardManager; }
    Varnholt::LeaderboardManager* LeaderboardManager() const { return services.leaderboardManager; }
    Varnholt::NotificationManager* NotificationManager() const { return services.notificationManager; }

    void Awake() override;
    void OnDestroy() override;

    // Forgets the instance; the engine's own reset destroys the object.
    static void ResetForTests();

private:
    Services services;
    static inline ServicesManager* instance = nullptr;
    static inline engine::ObjectRef instanceObject;
};

}  // namespace Varnholt
