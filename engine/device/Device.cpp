/*
 * Opens web links through xdg-open and keeps a clipboard that works with or without SDL video. The
 * functions share one DeviceState record, reached through State(). OpenUrl reaps openers that have
 * ended, checks the link, then launches it or, with no display, logs it. Launched processes stay
 * in that record until a later reap collects them.
 */
#include "engine/Device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include "detail/EngineState.h"
#include "engine/Debug.h"

extern char** environ;

namespace engine {
namespace {

struct DeviceState {
    // Holds links that were launched or, without a display, logged; refused links and failed
    // launches are left out.
    std::vector<std::string> openedUrls;
    std::vector<pid_t> openers;  // started and not yet reaped
    std::string clipboard;
};

DeviceState& State() {
    return detail::StateOf<DeviceState>(detail::Module::Device);
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsOpenableLink(const std::string& url) {
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) return false;
    if (url.find("://") + 3 >= url.size()) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Collects openers that have exited, so none lingers as a zombie.
void ReapOpeners(bool wait) {
    auto& openers = State().openers;
    for (auto it = openers.begin(); it != openers.end();) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs, so its pid is kept for a later pass.
        pid_t done = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        it = openers.erase(it);  // exited, or not our child any more
    }
}

bool Launch(const std::string& url) {
    // The link is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno.
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("Device: xdg-open could not be started: " + std::string(std::strerror(error)));
        return false;
    }
    State().openers.push_back(pid);
    return true;
}

bool SdlVideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool Device::OpenUrl(const std::string& url) {
    ReapOpeners(false);
    if (!IsOpenableLink(url)) {
        Debug::LogError("Device: only http and https links without control characters are opened");
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // A link's query may carry keys: only where it leads is logged.
        std::string::size_type query = url.find('?');
        // Without a '?', substr(0, npos) keeps the whole link.
        Debug::Log("Device: no display; would open " + Debug::Clip(url.substr(0, query)) +
                   (query == std::string::npos
                        ? std::string()
                        : " (query of " + std::to_string(url.size() - query - 1) + " bytes not logged)"));
    } else if (!Launch(url)) {
        return false;
    }
    State().openedUrls.push_back(url);
    return true;
}

std::vector<std::string> Device::OpenedUrls() {
    return State().openedUrls;
}

void Device::WaitForUrlOpeners() {
    ReapOpeners(true);
}

void Device::SetClipboardText(const std::string& text) {
    // Stored first, so the text survives when SDL video is off or refuses it.
    State().clipboard = text;
    if (!SdlVideoRunning()) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Debug::LogWarning("Device: the system clipboard refused the text (" + std::string(SDL_GetError()) +
                          "); kept in memory");
}

std::string Device::ClipboardText() {
    if (SdlVideoRunning() && SDL_HasClipboardText()) {
        if (char* text = SDL_GetClipboardText()) {
            // SDL allocated the text, so it is copied before SDL_free releases it.
            std::string copy = text;
            SDL_free(text);
            return copy;
        }
    }
    return State().clipboard;
}

void Device::ResetForTests() {
    // Waits first, because clearing the state drops the pids needed for reaping.
    ReapOpeners(true);
    State() = {};
}

}  // namespace engine
