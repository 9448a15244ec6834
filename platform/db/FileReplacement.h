#pragma once

#include "DbExport.h"

#include <QSaveFile>
#include <QString>

namespace db {

// Writes a file whole or not at all: under a temporary name beside it,
// renamed over the target once complete. Only a regular file is ever
// replaced: a target that exists as anything else (a FIFO, a device, a
// folder, a socket) is refused before a byte is written and again before
// the rename, since a rename would put a plain file in its place (as root,
// in place of /dev/full). A link to a regular file writes that file.
//
// Failures raise db::Exception naming the file and the system's reason,
// in `wording` (%1 the file, %2 the reason) when one is given.
class ORVEK_DB_EXPORT FileReplacement {
public:
    explicit FileReplacement(const QString& path, const QString& wording = QString());
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file to write to (its permissions are the new file's); `mode`
    // adds to WriteOnly (Text, say).
    QFileDevice& Open(QIODevice::OpenMode mode = QIODevice::WriteOnly);
    // The open file by a name of its own, for a library that writes only to
    // a file it opens by name: whatever it writes there lands in the file
    // being written, which takes its name at Commit as ever. Empty before
    // Open.
    QString WritingPath() const;
    // Everything is written: the file takes its name.
    void Commit();
    // Nothing is kept; the target stays as it was.
    void Cancel() { file_.cancelWriting(); }

    // Why `path` cannot be replaced by a regular file; empty when it can
    // (it is one, or nothing is there yet).
    static QString NotReplaceable(const QString& path);

private:
    [[noreturn]] void fail(const QString& reason) const;
    // The device's complaint, or the system's when the device has only a
    // generic one.
    QString reason() const;
    void checkTarget() const;

    QString path_;
    QString wording_;
    QSaveFile file_;
};

} // namespace db
