#include "CommandLine.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QTextStream>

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

} // namespace db
