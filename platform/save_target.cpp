#include "platform/save_target.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisolt {
namespace {

// Whether this thread may create and rename files in `folder`, judged with its effective
// rights and capabilities, as the creation itself would be.
bool mayWriteInto(const QString& folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

SaveTarget saveTargetOf(const QString& path)
{
    using Method = SaveTarget::Method;
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0 || S_ISDIR(found.st_mode))
        return {Method::replace, path, std::nullopt};
    if (!S_ISREG(found.st_mode) || found.st_nlink > 1)
        return {Method::inPlace, path, std::nullopt};
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || !mayWriteInto(QFileInfo(file).absolutePath()))
        return {Method::inPlace, path, std::nullopt};
    return {Method::replace, file, SaveTarget::Owner{found.st_uid, found.st_gid}};
}

}  // namespace brisolt
