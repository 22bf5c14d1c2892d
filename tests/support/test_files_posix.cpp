/*
 * Reads and writes files whole, looks up entries without following links, and runs work in forked
 * children. Both runners fork, let the child leave through _exit so that the parent's exit
 * handlers and buffered output are not run twice, and collect its status with waitpid. RunAsNobody
 * also carries the child's text back through a pipe.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "test_files.h"

namespace tavorel::testing {

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    if (!file) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return ~0u;
    return info.st_mode & 07777;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling link exists.
    return lstat(path.c_str(), &info) == 0;
}

std::string FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        std::string path = std::string(folder) + "/" + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

bool Run(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string programCopy = program;
    argv.push_back(programCopy.data());
    // argv points into these copies, so they must stay unchanged until execv.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunAsNobodyResult::Completed() const {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

RunAsNobodyResult RunAsNobody(const std::function<std::string()>& work) {
    RunAsNobodyResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return result;
    }
    if (child == 0) {
        close(pipeFds[0]);
        // The group goes first: after setuid the process lacks the right to change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const std::string lines = work();
        const bool sent =
            write(pipeFds[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        _exit(sent ? 0 : 3);
    }
    // While the parent held this end open, read would never report the end.
    close(pipeFds[1]);
    char buffer[512];
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, n);
    }
    close(pipeFds[0]);
    int status = 0;
    // Raw status: exit code 3 arrives as 768 on Linux, and Completed decodes it.
    if (waitpid(child, &status, 0) == child) result.status = status;
    return result;
}

}  // namespace tavorel::testing
