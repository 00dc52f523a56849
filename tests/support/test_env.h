// Shared test fixtures: temporary data folders, paths to the test data and the shipped files.
#pragma once

#include <string>
#include <vector>

// Path of a fixture under tests/data, among them the real draw histories kl8/kuaile8.csv,
// dlt/daletou.csv and fc3d/fc3d2000.txt.
std::string test_data_path(const std::string& relative);
// Path of a file the program ships under data/.
std::string source_data_path(const std::string& relative);

// Collects the messages the engine shows (show_message) for the life of the object.
class message_log {
public:
    message_log();
    ~message_log();
    message_log(const message_log&) = delete;
    message_log& operator=(const message_log&) = delete;
    std::vector<std::string> texts;
};

// A fresh temporary folder, removed with its contents at the end of the scope.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::string& path() const { return dir; }
    // dir + "/" + relative
    std::string file(const std::string& relative) const;

private:
    std::string dir;
};

// A temporary data folder made current (app_dir points at it, with its sub-folders), removed at
// the end of the scope.
class temp_data_folder : public temp_folder {
public:
    temp_data_folder();
};

// Reads the keno history csv (period, date, "n1,...,n20") or the two-area csv into draw records
// written as a draw file at path; returns the number of draws written.
int write_draw_file_from_csv(const std::string& csv_path, const std::string& rec_path);
