#include "NewFileMove.h"

#include "SuiteDatabaseError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace suite {
namespace {

[[noreturn]] void Fail(const QString& to, int error)
{
    if (error == EEXIST)
        throw SuiteDatabaseError(
            QStringLiteral("%1 already exists; a suite database is only created as a new file.").arg(to));
    throw SuiteDatabaseError(
        QStringLiteral("Cannot create %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

void MoveToNewFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        Fail(to, errno);
    // File systems without RENAME_NOREPLACE: a hard link refuses an existing
    // name just the same.
    if (::link(source.constData(), target.constData()) != 0)
        Fail(to, errno);
    ::unlink(source.constData());
}

} // namespace suite
