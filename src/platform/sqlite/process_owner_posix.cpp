#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "process_owner.h"

namespace tavorel {
namespace {

// Field 22 of /proc/PID/stat, the start time in clock ticks since boot; the command's name,
// field 2, is in parentheses and may hold spaces.
std::string StartTime(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 22) return field;
    }
    return {};
}

}  // namespace

std::string CurrentProcessOwner() {
    const std::string pid = std::to_string(getpid());
    return pid + ":" + StartTime(pid);
}

bool OwnerRuns(const std::string& owner) {
    const std::size_t colon = owner.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string pid = owner.substr(0, colon);
    if (pid.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::string started = StartTime(pid);
    return !started.empty() && started == owner.substr(colon + 1);
}

}  // namespace tavorel
