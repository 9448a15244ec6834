#include "CommandLine.h"

#include "Installation.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace db {

std::optional<QStringList> Utf8Arguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        if (!bytes.isValidUtf8()) {
            const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
            QTextStream(stderr) << program << ": argument " << i << " (" << QString::fromUtf8(bytes)
                                << ") is not valid UTF-8 text; nothing was done\n";
            return std::nullopt;
        }
        arguments << QString::fromUtf8(bytes);
    }
    return arguments;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* helpText)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(helpText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program, qPrintable(ProductVersion()));
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace db
