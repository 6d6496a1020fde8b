/*
 * Places one object that carries the sound, coin and platform services and hands them to the
 * service locator. Each service is added as a component, its pointer is collected in one record,
 * and the record goes to the locator at the end. When the coin or daily reward asset does not
 * load, the error is logged and that service is still registered, only without its settings.
 */
#include "interface/scenes/GameServices.h"

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/CoinManager.h"
#include "foundation/DailyRewardConfiguration.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "platform/DailyRewardManager.h"
#include "platform/LeaderboardManager.h"
#include "platform/NotificationManager.h"
#include "platform/ShareManager.h"

namespace Varnholt {

engine::GameObject* GameServices::PlaceInScene() {
    // A second object would only destroy itself again; skip building its services at all.
    if (ServicesManager::Instance()) return nullptr;

    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    auto* soundSource = object->AddComponent<engine::AudioSource>();
    auto* musicSource = object->AddComponent<engine::AudioSource>();
    // Keeps both sources silent until they are told to play.
    soundSource->playOnAwake = false;
    musicSource->playOnAwake = false;

    ServicesManager::Services services;
    services.soundManager = object->AddComponent<SoundManager>();
    // Both sources have the same type, so the compiler would not notice them swapped: sound comes
    // first, music second.
    services.soundManager->Configure(soundSource, musicSource, SoundClips::LoadFromResources());

    services.coinManager = object->AddComponent<CoinManager>();
    if (auto settings = engine::Resources::Load<CoinSettings>(CoinSettings::AssetName))
        services.coinManager->Configure(*settings);
    else
        engine::Debug::LogError(std::string("GameServices: ") + CoinSettings::AssetName +
                                " did not load; a new player starts with no coins");

    services.shareManager = object->AddComponent<ShareManager>();
    services.dailyRewardManager = object->AddComponent<DailyRewardManager>();
    if (auto days = engine::Resources::Load<DailyRewardConfigurations>(DailyRewardConfigurations::AssetName))
        services.dailyRewardManager->SetDailyRewardConfigurations(days->ListDailyRewardConfiguration());
    else
        engine::Debug::LogError(std::string("GameServices: ") + DailyRewardConfigurations::AssetName +
                                " did not load; there is no daily reward");
    services.leaderboardManager = object->AddComponent<LeaderboardManager>();
    services.notificationManager = object->AddComponent<NotificationManager>();

    // The locator comes last, so it is given a record in which every service is already filled in.
    object->AddComponent<ServicesManager>()->SetServices(services);
    return object;
}

}  // namespace Varnholt
