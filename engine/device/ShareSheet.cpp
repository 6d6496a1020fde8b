/*
 * Builds up one share through chained setters; Share appends it, minus the files it cannot find,
 * to a record common to all sheets, which ResetForTests empties.
 */
#include "engine/ShareSheet.h"

#include <filesystem>

#include "detail/EngineState.h"
#include "engine/Debug.h"

namespace engine {
namespace {

std::vector<SharedContent>& Record() {
    return detail::StateOf<std::vector<SharedContent>>(detail::Module::ShareSheet);
}

}  // namespace

ShareSheet& ShareSheet::AddFile(const std::string& path) {
    content.files.push_back(path);
    return *this;
}

ShareSheet& ShareSheet::SetSubject(const std::string& subject) {
    content.subject = subject;
    return *this;
}

ShareSheet& ShareSheet::SetText(const std::string& text) {
    content.text = text;
    return *this;
}

void ShareSheet::Share() {
    SharedContent offered{{}, content.subject, content.text};
    for (const std::string& path : content.files) {
        std::error_code error;
        // Checked only now, so a file may be created after AddFile. With an error_code, a missing
        // path, a directory or a failed lookup gives false instead of throwing.
        if (std::filesystem::is_regular_file(path, error))
            offered.files.push_back(path);
        else
            Debug::LogError("ShareSheet: file not found, left out of the share: " + path);
    }
    std::string files;
    for (const std::string& path : offered.files) files += " " + path;
    Debug::Log("ShareSheet: subject \"" + offered.subject + "\", text \"" + offered.text +
               "\", files:" + (files.empty() ? std::string(" none") : files));
    // Moved last, since the log line still reads it. The sheet's own content is kept, so a second
    // Share records another entry.
    Record().push_back(std::move(offered));
}

std::vector<SharedContent> ShareSheet::Shared() {
    return Record();
}

void ShareSheet::ResetForTests() {
    Record().clear();
}

}  // namespace engine
