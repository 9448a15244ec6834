#pragma once

#include <QString>
#include <QStringList>

// Reading what a test stored through a connection of its own, opened for
// the one read and closed after it: what another workstation sees, so rows
// the writer has not committed stay invisible. A check that reads through
// the connection that wrote would also see them.
namespace second_connection {

// Every row of a select, each row's columns as text ("" for NULL) joined
// by "|".
QStringList Rows(const QStringList& params, const QString& sql);

// The first row, joined the same way; "" when there is none.
QString FirstRow(const QStringList& params, const QString& sql);

} // namespace second_connection
