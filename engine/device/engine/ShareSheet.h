#pragma once

#include <string>
#include <vector>

namespace engine {

// What one share handed to the system.
struct SharedContent {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
};

// Stand-in for the phone's share sheet: collects files, a subject and a text, and on Share records
// what the sheet would offer (and logs it). Main thread only.
class ShareSheet {
public:
    ShareSheet& AddFile(const std::string& path);
    ShareSheet& SetSubject(const std::string& subject);
    ShareSheet& SetText(const std::string& text);
    // A file that does not exist by now is left out, with an error naming its path; the sheet
    // opens with the rest.
    void Share();

    // Every share since the last reset, oldest first.
    static std::vector<SharedContent> Shared();
    static void ResetForTests();

private:
    SharedContent content;
};

}  // namespace engine
