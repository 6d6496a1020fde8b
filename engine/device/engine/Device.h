#pragma once

#include <string>
#include <vector>

namespace engine {

// What the phone offers to every app: opening a link in the system's browser and the clipboard.
// Stand-ins for this machine; main thread only.
class Device {
public:
    // Opens an http or https link. With a display (DISPLAY set) `xdg-open` is started with the link
    // as its one argument, never through a shell; without one the link is only logged. Any other
    // link, or one holding control characters, is refused with an error. True when it was handed on.
    static bool OpenUrl(const std::string& url);
    // Every link handed on since the last reset, oldest first.
    static std::vector<std::string> OpenedUrls();
    // Blocks until every opener started has exited. For tests and quitting.
    static void WaitForUrlOpeners();

    // Through SDL's clipboard while its video is running; otherwise (or when SDL refuses) an
    // in-memory copy that lives as long as the program.
    static void SetClipboardText(const std::string& text);
    static std::string ClipboardText();

    static void ResetForTests();
};

}  // namespace engine
