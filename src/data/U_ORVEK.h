#pragma once

#include "db/DataSet.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

// Small questions to the suite's database and two helpers on data values.
// None keeps state: each asks through a query of its own on the shared
// connection and releases it.

// The company's name in upper case ("<Todas>" for a code of zero or below).
// Only the letters a to z change; accented letters stay as stored.
QString NomeEmpresa(double codigoEmpresa);

// The current company's logo (a Windows bitmap in the database), or none on
// any failure. The caller owns the image.
std::unique_ptr<QImage> LogotipoEmpresa();

// The current company of the database session (null reads as 0).
QVariant EmpresaAtual();

// The next value of a schema-qualified sequence; any failure becomes
// "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequenceName);

// The server's clock (one-second resolution).
QDateTime DataHoraServidor();

// Whether the query's current record holds changes a close would lose.
bool RegistroAlterado(const db::TDataSet* query);

// a when the condition is true, else b (the condition by the platform's
// variant rules; a value that is no Boolean raises).
QVariant IIf(const QVariant& condition, const QVariant& a, const QVariant& b);

// The host's parameter rows, consumed: NAME=value lines in n_value order.
QString LeParametrosSessao();
