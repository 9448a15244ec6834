#include "FileReplacement.h"

#include "Exceptions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace db {

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a plain file");
}

} // namespace

FileReplacement::FileReplacement(const QString& path, const QString& wording)
    : path_(path), wording_(wording.isEmpty() ? QStringLiteral("Cannot write the file \"%1\": %2") : wording),
      file_(path)
{
}

QString FileReplacement::NotReplaceable(const QString& path)
{
    struct stat st {};
    // stat follows a link: what counts is the file it names.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("it is %1, not a regular file, and is left as it is").arg(kindOf(st.st_mode));
}

void FileReplacement::fail(const QString& why) const
{
    throw Exception(wording_.arg(path_, why));
}

QString FileReplacement::reason() const
{
    const QString said = file_.errorString();
    if (!said.isEmpty() && said != QLatin1String("Unknown error"))
        return said;
    return errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("unknown reason");
}

void FileReplacement::checkTarget() const
{
    if (const QString why = NotReplaceable(path_); !why.isEmpty())
        fail(why);
}

QFileDevice& FileReplacement::Open(QIODevice::OpenMode mode)
{
    checkTarget();
    errno = 0;
    if (!file_.open(mode | QIODevice::WriteOnly))
        fail(reason());
    return file_;
}

QString FileReplacement::WritingPath() const
{
    // The temporary file may have no name yet (an unnamed file, linked into
    // its folder only at Commit); the process's own link to the open file
    // reaches it either way.
    const int handle = file_.handle();
    return handle < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(handle);
}

void FileReplacement::Commit()
{
    // The target may have been made something else while we wrote.
    if (const QString why = NotReplaceable(path_); !why.isEmpty()) {
        file_.cancelWriting();
        fail(why);
    }
    if (file_.error() != QFileDevice::NoError) {
        const QString why = reason();
        file_.cancelWriting();
        fail(why);
    }
    errno = 0;
    if (!file_.commit())
        fail(reason());
}

} // namespace db
