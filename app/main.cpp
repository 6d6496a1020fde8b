#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameWindow.h"
#include "autoplay/AutoplayRun.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "foundation/GameIdentity.h"
#include "foundation/TemporaryStore.h"

int main(int argc, char** argv) {
    // Made first, gone last: its end tears every object and engine service down in order, before
    // the statics they use are destroyed. It takes the game's name before any module reads it.
    engine::Engine engine(Varnholt::GameIdentity());
    const std::string program = argc > 0 && argv[0] ? argv[0] : "varnholt";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    auto options = Varnholt::CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n" << Varnholt::CommandLine::Usage(program);
        return 2;
    }
    if (options->help) {
        std::cout << Varnholt::CommandLine::Usage(program);
        return 0;
    }
    // Killed headless runs leave their stores in the cache folder; a start clears those.
    Varnholt::TemporaryStore::RemoveStale(engine::Application::TemporaryCachePath());
    if (!options->headless) return Varnholt::GameWindow::RunWindowed();
    if (!options->screenshotsDirectory.empty())
        return Varnholt::GameWindow::WriteScreenshots(options->screenshotsDirectory);

    // Progress goes to stdout; the engine's own notes stay out of it unless they are warnings.
    engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
    Varnholt::AutoplayOptions autoplay;
    autoplay.levels = options->levels;
    autoplay.seed = options->seed;
    autoplay.dataDirectory = options->dataDirectory;
    return Varnholt::AutoplayRun::Play(autoplay, std::cout);
}
