#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "backend/video/child_process.h"

namespace vantor {

// Opens a folder in the desktop's file manager: the desktop's opener (xdg-open) started with
// one argument, the folder's absolute path, and no shell, so nothing in the path is read as a
// command or an option. Only where a desktop session runs (an X or Wayland display).
class FolderOpener {
public:
    // False, with the reason, when there is no desktop or no opener.
    bool open(const std::filesystem::path& folder, std::string& why);

private:
    std::unique_ptr<ChildProcess> opener_;  // the last one, reaped when the next starts or at exit
};

}  // namespace vantor
