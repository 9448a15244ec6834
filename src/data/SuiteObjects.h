#pragma once

#include "db/DataSet.h"

#include <QStringList>
#include <memory>

// The shared connection's name and the statements the module sends to the
// suite's database objects.
namespace suite_sql {

inline const QString DataBase = QStringLiteral("Data_Base");

inline const QString Rights = QStringLiteral(
    "SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, NVL(orvek.pkg_orvek.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL");
inline const QString SetEmpresa = QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;");
inline const QString SetNlsParameters = QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;");
inline const QString SessionRows =
    QStringLiteral("select * from orvek.orvek_session where name like '*BDE*%' order by n_value");
inline const QString DeleteSessionRows = QStringLiteral("delete orvek.orvek_session where name like '*BDE*%'");
inline const QString ErrorWording = QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual");
// The online accounting's inconsistencies: written into their table for the
// module to show, then forgotten and the table emptied. Each block is one line.
inline const QString RecordInconsistencies =
    QStringLiteral("BEGIN") + QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
    QStringLiteral("END;");
inline const QString ClearInconsistencies =
    QStringLiteral("BEGIN") + QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
    QStringLiteral("  DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");

} // namespace suite_sql

// A query created for one call on the shared connection; released with its
// owner pointer on every way out.
std::unique_ptr<db::TQuery> CreateQuery(const QStringList& sql = {});

// The user's three rights, read from the suite's package.
struct TRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
TRights ReadRights();
