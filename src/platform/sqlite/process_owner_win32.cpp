/*
 * Writes a process as its number, a colon and its creation time, and later tells whether that
 * process is still running by opening the number and comparing the time.
 */
#include <windows.h>

#include <string>

#include "process_owner.h"

namespace tavorel {
namespace {

std::string CreationTime(HANDLE process) {
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (GetProcessTimes(process, &creation, &exit, &kernel, &user) == 0) return {};
    // The two 32-bit halves make one count: high 1 and low 5 give 4294967301.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
    return std::to_string(ticks);
}

}  // namespace

std::string CurrentProcessOwner() {
    return std::to_string(GetCurrentProcessId()) + ":" + CreationTime(GetCurrentProcess());
}

bool OwnerRuns(const std::string& owner) {
    const std::size_t colon = owner.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string pid = owner.substr(0, colon);
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 10) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, std::stoul(pid));
    if (process == nullptr) return false;
    DWORD code = 0;
    // A process that has ended can still be opened while another handle to it exists, so the exit
    // code is asked for too; the creation time then rules out a newer process with the same
    // number.
    const bool running = GetExitCodeProcess(process, &code) != 0 && code == STILL_ACTIVE &&
                         CreationTime(process) == owner.substr(colon + 1);
    CloseHandle(process);
    return running;
}

}  // namespace tavorel
