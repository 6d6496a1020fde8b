#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Varnholt {

// The share button's system share sheet (a screenshot, a subject and a challenge text with the
// store link) and the rate buttons' store page.
class ShareManager : public engine::Behaviour {
public:
    static constexpr const char* ScreenshotFileName = "Screenshot.png";
    // Frames to wait for a requested capture to reach the disk before sharing without it.
    static constexpr int CaptureFrames = 3;

    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share With";
    std::string appUrl;  // the store page; the setting store_app_url unless a scene sets it

    void Awake() override;

    const std::string& AppUrl() const { return appUrl; }
    // "Screenshot.png" in the app's temporary cache folder.
    static std::string ScreenshotFilePath();
    // The share's text: the challenge, a space and the store link.
    std::string ShareMessage() const { return shareText + " " + appUrl; }

    // Opens the store page with the system's URL opener.
    void OpenAllUrl();
    // Captures the screen afresh, then opens the share sheet with that file, the subject and the
    // text, so the file shared is never an old one. Without a renderer the text goes alone, with an
    // error line. A press while a share is still capturing is ignored.
    void ShareWithSystemSheet();
    bool IsSharing() const { return *sharing; }
    // Writes the screen to ScreenshotFilePath after this frame is drawn.
    void CreateScreenshot();

private:
    // True when a fresh file was written.
    engine::Routine CRTakeScreenshot(std::shared_ptr<bool> written);
    engine::Routine CRShareWithSystemSheet(std::shared_ptr<bool> busy);

    std::shared_ptr<bool> sharing = std::make_shared<bool>(false);
};

}  // namespace Varnholt
