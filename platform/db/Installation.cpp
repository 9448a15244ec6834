#include "Installation.h"

#include "OrvekVersion.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace db {

QString ProductVersion() { return QStringLiteral(ORVEK_VERSION); }

QString PrivateLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PrivateLibraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
    return QString();
}

} // namespace db
