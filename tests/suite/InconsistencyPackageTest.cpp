// ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL and its table, as the error window
// uses them after an online-accounting error.

#include "SuiteTestSupport.h"

#include <QRegularExpression>

namespace suite::test {
namespace {

using InconsistencyPackageTest = DemoDatabaseTest;

// These are called through SELECT because SQLite has no procedure call. The order is Simula, which
// fails and leaves inconsistencies pending, then Grava, which writes them to the table, and Zera,
// which forgets them.
const QString Grava = QStringLiteral("SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");
const QString Zera = QStringLiteral("SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
// The bound value is how many inconsistencies the simulated error leaves behind.
const QString Simula = QStringLiteral("SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__SIMULA_CTB_ONLINE(?1)");
const QString Count = QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO");

TEST_F(InconsistencyPackageTest, OnlineAccountingErrorLeavesItsInconsistenciesToRecord)
{
    // Sets the company that the recorded rows must carry, the 1 before the slash in "1/1 1/2 1/3".
    m_db->Execute(QStringLiteral("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(1)"));
    // The statement fails, yet its three inconsistencies have to outlive the failure, held outside
    // the table until Grava is called.
    const QString error = m_db->Error(Simula, {3});
    EXPECT_TRUE(error.contains(QStringLiteral("CTB_ONLINE"))) << error.toStdString();
    EXPECT_EQ(m_db->Value(Count).toInt(), 0); // nothing written until asked

    m_db->Execute(Grava);
    EXPECT_EQ(m_db->Value(Count).toInt(), 3);
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT group_concat(CODIGO_EMPRESA || '/' || CHAVE, ' ') FROM "
                                         "(SELECT * FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO ORDER BY CHAVE)"))
                  .toString(),
              QStringLiteral("1/1 1/2 1/3"));
    const QString date =
        m_db->Value(QStringLiteral("SELECT MIN(DATA) FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO")).toString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")).match(date).hasMatch());
    // At least one description must be longer than 250 characters, so a text cut at that length
    // would fail.
    EXPECT_GT(
        m_db->Value(QStringLiteral("SELECT MAX(length(DESCRICAO_ERRO)) FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO"))
            .toInt(),
        250);
    // || gives NULL if either side is NULL and MIN skips NULLs, so this asks for at least one row
    // with both columns filled.
    EXPECT_FALSE(
        m_db->Value(QStringLiteral("SELECT MIN(ESPECIE || DOCUMENTO) FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO"))
            .isNull());

    // The table is the session's own.
    EXPECT_EQ(Connect()->Value(Count).toInt(), 0);

    // The error window's clean-up: forget them and empty the table.
    m_db->Execute(Zera);
    // Zera and the delete do different work: one clears what is pending, the other what is already
    // written. The Grava that follows shows that nothing pending comes back.
    m_db->Execute(QStringLiteral("DELETE FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO"));
    m_db->Execute(Grava);
    EXPECT_EQ(m_db->Value(Count).toInt(), 0);
}

TEST_F(InconsistencyPackageTest, ErrorWithoutInconsistenciesRecordsNothing)
{
    // Zero is a valid count: the accounting error is still raised, only with nothing behind it to
    // record.
    EXPECT_TRUE(m_db->Error(Simula, {0}).contains(QStringLiteral("CTB_ONLINE")));
    m_db->Execute(Grava);
    EXPECT_EQ(m_db->Value(Count).toInt(), 0);
}

TEST_F(InconsistencyPackageTest, RefusesANonsenseCount)
{
    // A negative, a fraction and a text. Each must fail, but without CTB_ONLINE in the message,
    // which tells a refused argument from the simulated accounting error.
    for (const QVariant& count : {QVariant(-1), QVariant(1.5), QVariant(QStringLiteral("abc"))}) {
        const QString error = m_db->Error(Simula, {count});
        EXPECT_FALSE(error.contains(QStringLiteral("CTB_ONLINE"))) << error.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
} // namespace suite::test
