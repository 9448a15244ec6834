#pragma once

#include "db/Session.h"

#include <QString>
#include <QStringList>

// The module loaded in-process, as the host loads it, and bound to a host
// connection of a demo user on a suite database. Errors that escape a
// window's event are collected instead of reaching the error window.
class ModuleSession {
public:
    ModuleSession(const QString& path, const QString& login);
    ~ModuleSession();
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // What escaped the screens' events since the last call.
    QStringList TakeErrors();

private:
    db::HDBIDB host_ = nullptr;
    QStringList errors_;
};
