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
    // The same over a host connection already open and prepared (a
    // server's, say); the session closes it when it goes.
    explicit ModuleSession(db::HDBIDB host);
    ~ModuleSession();
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // What escaped the screens' events since the last call.
    QStringList TakeErrors();

private:
    db::HDBIDB host_ = nullptr;
    QStringList errors_;
};
