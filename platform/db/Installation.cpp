#include "Installation.h"

#include "OrvekVersion.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>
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

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* helpText)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(helpText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program, ORVEK_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace db
