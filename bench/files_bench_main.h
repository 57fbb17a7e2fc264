#pragma once
// The start of a benchmark that writes picture and document files and runs programs on them:
// Qt's image and font code without a display, and a temporary folder that is gone afterwards.
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace brisolt::bench {

// Runs the targets in a fresh folder; the exit status is 0 when every one passed.
inline int runInTemporaryFolder(int argc, char* argv[], const std::function<bool(const QString& folder)>& targets)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const QTemporaryDir folder;
    return targets(folder.path()) ? 0 : 1;
}

}  // namespace brisolt::bench
