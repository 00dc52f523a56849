// Removal of a whole folder (the update download's temporary folder).
#pragma once

#include <string>

// Removes path with everything in it. A symbolic link inside is removed itself, never followed,
// so nothing outside the folder is touched. Failures are ignored.
void delete_folder_tree(const std::string& path);
