#pragma once
// brisolt-convert run as a program, in a process of its own, so that its peak memory is its own.
#include "bench/report.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace brisolt::bench {

struct ConverterRun {
    double seconds;
    double peakMegabytes;  // the process's resident set's high-water mark
};

// One run of the converter (BRISOLT_CONVERT) with the arguments: its time and its peak, as
// measured_run (BRISOLT_MEASURED_RUN) takes them.
inline ConverterRun runConverter(const QStringList& arguments)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(BRISOLT_MEASURED_RUN), QStringList{QStringLiteral(BRISOLT_CONVERT)} + arguments);
    double seconds = 0;
    long kilobytes = 0;
    int status = -1;
    if (!run.waitForFinished(-1)
        || std::sscanf(run.readAllStandardOutput().constData(), "%lf %ld %d", &seconds, &kilobytes, &status) != 3)
        return {1e300, 1e300};
    if (status != 0)
        std::fprintf(stderr, "brisolt-convert failed\n");
    return {seconds, kilobytes / 1024.0};
}

// The best time and the largest peak of the runs so far, and this one.
inline void keepBest(ConverterRun& best, const ConverterRun& run)
{
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakMegabytes = std::max(best.peakMegabytes, run.peakMegabytes);
}

}  // namespace brisolt::bench
