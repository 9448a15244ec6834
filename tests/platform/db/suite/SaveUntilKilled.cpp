// A writer that saves scale models the way the registration does, one after
// the other, and prints each key once its save is committed. The kill test
// ends it with SIGKILL at random moments and checks the file afterwards.
//
//   orvek_save_until_killed FILE USER        (passwords in ORVEK_PASSWORD
//                                             and ORVEK_ROLE_PASSWORD)

#include "ScaleModelStatements.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Exceptions.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void Run(db::TDatabase& database, const QString& sql)
{
    db::TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SetSQL(sql);
    q.ExecSQL();
}

// The main loop draws the key before it starts the transaction, so the draw is not part of the
// save.
double DrawKey(db::TDatabase& database)
{
    db::TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SetSQL(QStringLiteral("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Wrong usage ends with 2 and a database failure with 1. The loop below has no end of its own,
    // so success is not an exit code here.
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvek_save_until_killed FILE USER\n");
        return 2;
    }
    try {
        db::TDatabase database;
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[1]),
                            QStringLiteral("USER NAME=") + QString::fromLocal8Bit(argv[2]),
                            QStringLiteral("PASSWORD=") + qEnvironmentVariable("ORVEK_PASSWORD")});
        Run(database,
            QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + qEnvironmentVariable("ORVEK_ROLE_PASSWORD"));

        // Declared before the list, which keeps a pointer to it, and therefore destroyed after it.
        db::TUpdateSQL update;
        suite_engine::SetScaleUpdateStatements(update);
        db::TQuery list;
        list.SetDatabaseName(database.DatabaseName());
        list.SetSQL(scale_statements::ListSelect());
        list.SetCachedUpdates(true);
        list.SetUpdateObject(&update);
        list.Open();
        for (;;) {
            const double key = DrawKey(database);
            list.Append();
            list.FieldByName(QStringLiteral("ID_BALANCA"))->SetAsFloat(key);
            // The kill test rebuilds the whole row from the printed key, so the name must follow
            // from the key, and the fixed values below must match what it expects.
            list.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(QStringLiteral("SALVO %1").arg(key));
            list.FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("G"));
            list.FieldByName(QStringLiteral("CARACTER_INICIO"))->SetAsString(QStringLiteral("STX"));
            list.FieldByName(QStringLiteral("TAMANHO_PESO"))->SetAsFloat(6);
            // With cached updates Post only fills the cache. ApplyUpdates does the writing, and
            // the transaction around it makes the save one unit.
            database.StartTransaction();
            try {
                list.Post();
                list.ApplyUpdates();
                database.Commit();
            } catch (...) {
                // The failure may have ended the transaction already, so it is rolled back only if
                // still open. The rethrow reaches the outer handler, which prints the message and
                // ends the program.
                if (database.InTransaction())
                    database.Rollback();
                throw;
            }
            // Empties the cache once the commit has held, so the next round applies its own record
            // only.
            list.CommitUpdates();
            std::printf("%.0f\n", key);
            // Output to a pipe is buffered in blocks. Without the flush, a kill would swallow the
            // keys of saves already committed, and the test could not check them.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
