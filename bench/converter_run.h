#pragma once
// brisolt-convert run as a program, in a process of its own, so that its peak memory is its own.
#include "bench/report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

extern char** environ;

namespace brisolt::bench {

struct ConverterRun {
    double seconds;
    double peakMegabytes;  // the process's resident set's high-water mark
};

// One run of the converter (BRISOLT_CONVERT) with the arguments: its time and its peak.
inline ConverterRun runConverter(const QStringList& arguments)
{
    const QByteArray program = BRISOLT_CONVERT;
    std::vector<QByteArray> bytes{program};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = WallClock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, program.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return {1e300, 1e300};
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "brisolt-convert failed\n");
    return {secondsSince(start), usage.ru_maxrss / 1024.0};  // kilobytes on Linux
}

// The best time and the largest peak of the runs so far, and this one.
inline void keepBest(ConverterRun& best, const ConverterRun& run)
{
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakMegabytes = std::max(best.peakMegabytes, run.peakMegabytes);
}

}  // namespace brisolt::bench
