#pragma once

#include <QStringList>
#include <QTextStream>

// orvek-suitedb: creates suite databases and upgrades existing ones.
//   orvek-suitedb create FILE [--demo]
//   orvek-suitedb upgrade FILE|URI
// Prints the generated role password and the demo users' passwords once, on
// standard output; every failure goes to standard error with exit code 1.
int RunSuiteDbCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
