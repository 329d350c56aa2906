#pragma once
#include <filesystem>
#include <string>

namespace vantor {

// Where the user's files go, from the environment by the XDG base-directory rules: a variable
// counts only when it names an absolute path (a relative one is ignored, as the rules say); the
// home folder is $HOME when absolute, else the account's own from the user database. The first two
// answer an empty path when no folder can be had, and then say why in `note` for the one warning.

// $XDG_CONFIG_HOME, else HOME/.config.
std::filesystem::path configHome(std::string& note);
// $XDG_DATA_HOME, else HOME/.local/share.
std::filesystem::path dataHome(std::string& note);
// $TMPDIR when it names a folder, else /tmp; `note` says when TMPDIR was passed over.
std::filesystem::path tempFolder(std::string& note);

}  // namespace vantor
