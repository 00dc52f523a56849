// The data folder: where every data file of the program lives.
#pragma once

#include <string>

// The folder named by RUDE8ZOZU_HOME when it is set, otherwise fallback.
std::string choose_data_folder(const std::string& fallback);

// Sets app_dir to folder (with a trailing "/"), makes the folders database, save, pic and sound
// and copies every file of shipped_dir (kept in the same relative place) that is missing there.
// shipped_dir may be empty or missing: then nothing is copied.
void prepare_data_folder(const std::string& folder, const std::string& shipped_dir);
