/*
 * Shares a fresh screenshot with text through the system sheet, and opens the store page.
 * ShareWithSystemSheet raises a shared busy flag and starts a routine that awaits the capture,
 * attaches the file if it appeared, and opens the sheet. The capture reports success through a
 * second shared bool. CreateScreenshot runs the same capture alone and ignores that result.
 */
#include "platform/ShareManager.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/ShareSheet.h"

namespace Varnholt {
namespace {

// Clears the busy flag however the share routine ends, stopped with its object included.
struct BusyGuard {
    // Shared ownership keeps the flag alive for the destructor's write, even when the ShareManager
    // goes before the routine does.
    std::shared_ptr<bool> busy;
    ~BusyGuard() { *busy = false; }
};

}  // namespace

void ShareManager::Awake() {
    if (appUrl.empty()) appUrl = engine::Settings::Get("store_app_url");
}

std::string ShareManager::ScreenshotFilePath() {
    return (std::filesystem::path(engine::Application::TemporaryCachePath()) / ScreenshotFileName).string();
}

void ShareManager::OpenAllUrl() {
    engine::Device::OpenUrl(appUrl);
}

void ShareManager::ShareWithSystemSheet() {
    // The flag goes up before the routine starts, so the guard's clearing always comes after it.
    if (*sharing) return;
    *sharing = true;
    // On an inactive object the routine never runs, so nothing would clear the flag.
    if (!StartRoutine(CRShareWithSystemSheet(sharing))) *sharing = false;
}

void ShareManager::CreateScreenshot() {
    StartRoutine(CRTakeScreenshot(std::make_shared<bool>(false)));
}

engine::Routine ShareManager::CRTakeScreenshot(std::shared_ptr<bool> written) {
    std::string path = ScreenshotFilePath();
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        engine::Debug::LogError("ShareManager: no renderer, so no screenshot can be taken");
        co_return;
    }
    // An earlier capture must not pass for this one.
    std::error_code error;
    // The error_code overload does not throw, and a file that is not there is no error.
    std::filesystem::remove(path, error);
    renderer->CaptureScreenshot(path);
    // The file is looked for after each awaited frame; if it is there after the second, the third
    // is not waited for.
    for (int frame = 0; frame < CaptureFrames; frame++) {
        co_await engine::NextFrame();
        if (std::filesystem::is_regular_file(path, error)) {
            *written = true;
            co_return;
        }
    }
    engine::Debug::LogError("ShareManager: the screenshot was not written to " + path);
}

engine::Routine ShareManager::CRShareWithSystemSheet(std::shared_ptr<bool> busy) {
    BusyGuard guard{std::move(busy)};
    engine::ShareSheet sheet;
    if (!engine::Renderer::Current()) {
        engine::Debug::LogError("ShareManager: no renderer to capture the screen; sharing the text only");
    } else {
        auto written = std::make_shared<bool>(false);
        co_await CRTakeScreenshot(written);
        if (*written) sheet.AddFile(ScreenshotFilePath());
    }
    sheet.SetSubject(shareSubject).SetText(ShareMessage()).Share();
}

}  // namespace Varnholt
