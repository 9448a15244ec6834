// The suite's tables hold values to what Oracle would accept, and each
// refusal names its column so that the user's wording can too.

#include "SuiteTestSupport.h"

namespace suite::test {
namespace {

using SchemaTest = DemoDatabaseTest;

const QString InsertScale = QStringLiteral(
    "INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, CASAS_DECIMAIS_PESO, TAMANHO_PESO) "
    "VALUES (?1, ?2, ?3, ?4, ?5)");

struct Refusal {
    const char* what;
    QVariantList values;
    const char* rawMessage;
    const char* column; // the caption of the column the user's wording names; empty for none
};

TEST_F(SchemaTest, RefusesWhatOracleWouldRefuseAndNamesTheColumn)
{
    const QString tooLong = QString(61, QLatin1Char('A'));
    const Refusal refusals[] = {
        {"name too long",
         {10, tooLong, "G", 1, 5},
         "CHECK constraint failed: CK_WIDTH__NOME_MODELO_BALANCA",
         "Nome Balança"},
        {"routine of two letters", {10, "X", "GG", 1, 5}, "CHECK constraint failed: CK_WIDTH__ROTINA", "Tipo Rotina"},
        {"too many decimals",
         {10, "X", "G", 100, 5},
         "ORA-01438: value larger than specified precision allowed for this column \"ORVEK_PCP\".\"BALANCA\".\"CASAS_DECIMAIS_PESO\"",
         "Casas Decimais Peso"},
        {"text in a number",
         {10, "X", "G", 1, "abc"},
         "CHECK constraint failed: CK_NUMBER__TAMANHO_PESO",
         "Tamanho Peso"},
        {"no name",
         {10, QVariant(), "G", 1, 5},
         "NOT NULL constraint failed: ORVEK_PCP__BALANCA.NOME_MODELO_BALANCA",
         "Nome Balança"},
        {"empty name",
         {10, "", "G", 1, 5},
         "CHECK constraint failed: CK_NOT_NULL__NOME_MODELO_BALANCA",
         "Nome Balança"},
        {"no key",
         {QVariant(), "X", "G", 1, 5},
         "NOT NULL constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA",
         "Código Balança"},
        {"key taken", {1, "X", "G", 1, 5}, "UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA", ""},
    };
    for (const Refusal& r : refusals) {
        const QString raw = m_db->Error(InsertScale, r.values);
        EXPECT_EQ(raw.toStdString(), r.rawMessage) << r.what;
        const QString wording =
            m_db->Value(QStringLiteral("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1)"), {raw}).toString();
        EXPECT_NE(wording, raw) << r.what;
        EXPECT_TRUE(wording.contains(QString::fromUtf8(r.column))) << r.what << ": " << wording.toStdString();
    }
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP__BALANCA")).toInt(), 3);
}

TEST_F(SchemaTest, AcceptsValuesAtTheirLimits)
{
    // Widths count characters, not bytes; numbers round before their digits count.
    const QString sixtyAccented = QString(60, QChar(0x00C7));
    EXPECT_EQ(m_db->Error(InsertScale, {10, sixtyAccented, "F", 99.4, "12"}), QString());
    EXPECT_EQ(Typed(m_db->Value(QStringLiteral("SELECT TAMANHO_PESO FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = 10"))),
              QStringLiteral("int:12"));
    EXPECT_TRUE(
        m_db->Error(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET CASAS_DECIMAIS_PESO = 99.5 WHERE ID_BALANCA = 10"))
            .startsWith(QLatin1String("ORA-01438:")));
    // Decimals are rounded away as Oracle's NUMBER(p) does, half away from zero.
    EXPECT_EQ(m_db->Error(QStringLiteral("UPDATE ORVEK_PCP__BALANCA SET TAMANHO_PESO = -2.5 WHERE ID_BALANCA = 10")),
              QString());
    EXPECT_EQ(Typed(m_db->Value(QStringLiteral("SELECT TAMANHO_PESO FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = 10"))),
              QStringLiteral("int:-3"));
}

TEST_F(SchemaTest, CompanyNameWidthAndDatesAreChecked)
{
    EXPECT_EQ(
        m_db->Error(QStringLiteral("INSERT INTO ORVEK_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, ?1)"),
                    {QString(61, QLatin1Char('x'))}),
        QStringLiteral("CHECK constraint failed: CK_WIDTH__RAZAO_SOCIAL"));
    const QString insertDate =
        QStringLiteral("INSERT INTO ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO (DATA) VALUES (?1)");
    for (const char* bad : {"2024-02-30 00:00:00", "15/03/2024", "2024-03-15"})
        EXPECT_EQ(m_db->Error(insertDate, {QString::fromLatin1(bad)}),
                  QStringLiteral("CHECK constraint failed: CK_DATE__DATA"))
            << bad;
    EXPECT_EQ(m_db->Error(insertDate, {QStringLiteral("2024-02-29 23:59:59")}), QString());
}

TEST_F(SchemaTest, ScaleModelColumnsKeepTheirOrderAndOracleTypes)
{
    // The engine picks each field's class from these declared types.
    const QString expected = QStringLiteral(
        "ID_BALANCA NUMBER(10), NOME_MODELO_BALANCA VARCHAR2(60), ROTINA VARCHAR2(1), CARACTER_INICIO VARCHAR2(10), "
        "CARACTER_FIM VARCHAR2(10), POSICAO_CARATER_ESTABILIZACAO NUMBER(4), CARACTER_PESO VARCHAR2(10), "
        "POSICAO_INICIO_PESO NUMBER(4), TAMANHO_PESO NUMBER(4), CASAS_DECIMAIS_PESO NUMBER(2), "
        "UTILIZA_ESTABILIZACAO_BALANCA NUMBER(1), QUANTIDADE_VERIFICACAO_PESO NUMBER(5), PROTOCOLO_CAPTURA_PESO NUMBER(1), "
        "FORMA_ENVIO_PESO NUMBER(1), POSICAO_INICIO_SEQ_PESAGEM NUMBER(4), TAMANHO_SEQ_PESAGEM NUMBER(4)");
    EXPECT_EQ(
        m_db->Value(QStringLiteral(
                        "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('ORVEK_PCP__BALANCA')"))
            .toString(),
        expected);
}

TEST_F(SchemaTest, DualHoldsExactlyOneRow)
{
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT COUNT(*) || DUMMY FROM DUAL")).toString(), QStringLiteral("1X"));
    EXPECT_FALSE(m_db->Error(QStringLiteral("INSERT INTO DUAL VALUES ('Y')")).isEmpty());
    EXPECT_FALSE(m_db->Error(QStringLiteral("DELETE FROM DUAL")).isEmpty());
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM DUAL")).toInt(), 1);
}

} // namespace
} // namespace suite::test
