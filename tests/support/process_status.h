#pragma once
// Figures of this process as Linux gives them in /proc/self/status.
#include <QtGlobal>

#include <fstream>
#include <string>

namespace brisolt::testing {

// The size in KiB on the line of /proc/self/status that begins with `field`, such as "VmHWM:"
// (the peak resident size) or "VmRSS:" (the present one); -1 when there is none.
inline qint64 statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(field.size()));
    return -1;
}

}  // namespace brisolt::testing
