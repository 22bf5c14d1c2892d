#pragma once

#include <string>
#include <vector>

namespace tavorel::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return path_ + "/" + name;
    }

  private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
[[nodiscard]] std::string ReadFile(const std::string& path);
[[nodiscard]] bool Exists(const std::string& path);

// Runs a program with its arguments, no shell; true when it exits with 0.
[[nodiscard]] bool Run(const std::string& program, const std::vector<std::string>& arguments);
[[nodiscard]] std::string FindProgram(const std::string& name);

}  // namespace tavorel::test
