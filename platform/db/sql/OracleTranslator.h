#pragma once

#include "db/DbExport.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// Translates statements written in the Oracle dialect into the dialect of the
// engine that runs them. Text it does not recognise passes through unchanged,
// so that the engine's own error comes back.
namespace db::sql {

enum class TargetEngine { SQLite, PostgreSQL };

struct TargetDialect {
    TargetEngine engine = TargetEngine::SQLite;
    // Upper-case names of the schemas the database knows (ORVEK, ORVEK_PCP,
    // ...), each once. A dotted name whose first part is one of them names a
    // schema object; any other dotted name is alias.column. A short list:
    // nearly every name in a statement is compared with each of them.
    QStringList schemas;
    // Upper-case names of the columns that hold numbers in every table that
    // has a column of that name. Oracle compares such a column with a text
    // as numbers, and a text that is no number is its error; the embedded
    // engine would compare them as different kinds and answer silently. The
    // server tells by itself, and leaves this empty.
    QSet<QString> numberColumns;

    // The names upper-cased, each once, sorted (so that two readings of the
    // same schemas compare equal).
    static ORVEK_DB_EXPORT QStringList SchemaList(const QSet<QString>& names);
};

struct TranslatedStatement {
    QString text;
    // Parameter names (as written, without the colon) in placeholder order:
    // placeholder ?k (SQLite) or $k (PostgreSQL) stands for params[k-1].
    // A name used twice in one statement has one placeholder number.
    QStringList params;
    // True for a select (or WITH ... select): the statement gives rows.
    bool returnsRows = false;
    // Values the translation binds itself, by parameter name (a role's
    // password, which must never stand in the statement's text).
    QVector<QPair<QString, QString>> ownValues;
};

struct Translation {
    QVector<TranslatedStatement> statements; // empty for a comment-only text
    bool block = false;                      // came from BEGIN ... END;
};

ORVEK_DB_EXPORT Translation Translate(const QString& oracleSql, const TargetDialect& target);

} // namespace db::sql
