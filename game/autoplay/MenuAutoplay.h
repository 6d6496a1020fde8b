#pragma once

#include <string>

namespace engine {
class Component;
}

namespace Varnholt {

// What the menu player bought in the fighter scene.
struct MenuPurchase {
    enum class Kind { None, Unlock, Upgrade };
    Kind kind = Kind::None;
    std::string fighterName;
    int price = 0;
    int levelAfter = 0;  // the fighter's saved level afterwards
};

// The headless autoplay's hands on the home and fighter screens: it presses their buttons and list
// entries the way a finger would (a press and a release on the widget's middle, through the event
// system), stepping the frame loop with a fixed delta until the screen it waits for is up. Every
// call returns false (or a purchase of kind None) when that screen does not come within its frames.
class MenuAutoplay {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr int ScreenFrames = 1200;  // to wait for a screen: 20 s at 60 frames per second

    // The home view is up and its bars have slid in (the start-up passed the login gate).
    static bool WaitForHome(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // Presses play on the home view; true once "Ingame" runs with the in-game view shown.
    static bool PlayFromHome(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // Presses the fighters button on the home view; true once the fighter view lists the fighters.
    static bool OpenFighterFromHome(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // The fighter view is up with its list filled and its first selection made (after arriving from
    // the end-game view's character button, for instance).
    static bool WaitForFighterView(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // The step the menu player saves for next, of every unlock of a locked fighter the fighter
    // scene lists and every upgrade of an owned one below its maximum level: the cheapest for the
    // strength it adds, an upgrade weighed at its price times the fighter's level (each level adds
    // less to a fighter already strong), and while no owned fighter can target drones, the unlock
    // of one that can at a quarter of its price. On equal weights an unlock, then the lower level,
    // then list order. Kind None when everything is bought.
    static MenuPurchase NextStep();
    // In the fighter view: buys NextStep() when the coins cover it, by pressing its list entry and
    // its panel's button.
    static MenuPurchase BuyOne(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // Presses the fighter view's close button; true once the home view is up again.
    static bool CloseFighterView(int maxFrames = ScreenFrames, float frameSeconds = FrameSeconds);
    // From the home view: the fighter scene, one purchase when the coins allow, and back home.
    static MenuPurchase VisitFighterScene(float frameSeconds = FrameSeconds);

    // "Player_Handgun_Soldier_0 lv1, Player_Tank_Vehicle_0 lv1", in saved order.
    static std::string UnlockedFightersText();
    // "unlocked Player_Rifle_Soldier_0 for 300 coins", "upgraded ... to level 3 for 180 coins",
    // "bought nothing".
    static std::string Describe(const MenuPurchase& purchase);

    // A press and a release on the widget's middle, one frame each. False, pressing nothing, when
    // the widget is inactive, not interactable, or something else lies over its middle.
    static bool Tap(const engine::Component* widget, float frameSeconds = FrameSeconds);
};

}  // namespace Varnholt
