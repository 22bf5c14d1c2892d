#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it (read-only
// files included) when the test ends.

#include <string>

namespace tavorel::win32_test {

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // As the window passes paths: UTF-8, "/" between the folder and the name.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
    [[nodiscard]] const std::wstring& widePath() const { return widePath_; }
    [[nodiscard]] std::wstring WidePathOf(const std::wstring& name) const {
        return widePath_ + L"\\" + name;
    }

  private:
    std::wstring widePath_;
    std::string path_;
};

// Creates a file with a little content through the system's own call; returns its wide path.
std::wstring CreateTestFile(const TemporaryFolder& folder, const std::wstring& name);
// Wine answers like Windows but keeps no creation time on the Linux disks under it.
bool RunningUnderWine();
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace tavorel::win32_test
