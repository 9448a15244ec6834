#pragma once

#include <QString>
#include <QStringList>

// orvek-host [--database FILE] [--user NAME] [--language 1|2|3] [--company CODE] [--open balanca]
struct HostOptions {
    QString database; // empty: the default embedded database
    QString user;
    int language = 1;
    double company = 1;
    bool openBalanca = false;

    // False with a message in `problem` for arguments it cannot take.
    static bool Parse(const QStringList& arguments, HostOptions& options, QString& problem);
    static QString Usage();
};
