#pragma once

// A fresh folder for one test, removed with everything in it afterwards, read-only files and
// folders included. Each system makes and removes it with its own calls
// (temporary_folder_posix.cpp, temporary_folder_win32.cpp).

#include <string>

namespace tavorel::testing {

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // As the window passes paths: UTF-8, "/" between the folder and the name.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return path_ + "/" + name;
    }

  private:
    std::string path_;
};

}  // namespace tavorel::testing
