// ORVEK.PKG_ERRO.MENSAGEM_ERRO: the user's wording of raw error messages,
// from the engine and from Oracle alike.

#include "SuiteTestSupport.h"

namespace suite::test {
namespace {

using ErrorWordingTest = DemoDatabaseTest;

// The raw text goes in as the bound ?1, so the quotes and line breaks that Oracle messages hold
// need no escaping in the SQL. The result passes through toString(), which turns NULL into an
// empty string, so a check for NULL has to query the connection directly.
QString Wording(SuiteConnection& db, const QVariant& raw)
{
    return db.Value(QStringLiteral("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1) MENSAGEM FROM DUAL"), {raw}).toString();
}

// Both texts are UTF-8 and are decoded with fromUtf8 before use. The second is a fragment looked
// for inside the answer, so a sentence may gain words around it without breaking the row.
struct Case {
    const char* raw;
    const char* wordingHolds;
};

// Pairs of rows give the engine's message and Oracle's for the same failure and expect the same
// words. Where the message names a column, the answer must show the field's label:
// NOME_MODELO_BALANCA becomes "Nome Balança" and ROTINA becomes "Tipo Rotina", while DATA stays as
// it is. ORA-01438 names no column, so its wording speaks of one of the numbers given. "Database
// Is Locked" checks that letter case doesn't matter, and the ORA-00900 row that a message of two
// lines is still recognized.
const Case Cases[] = {
    {"CHECK constraint failed: CK_WIDTH__NOME_MODELO_BALANCA", "o texto informado no campo Nome Balança é maior"},
    {"ORA-12899: value too large for column \"ORVEK_PCP\".\"BALANCA\".\"ROTINA\" (actual: 2, maximum: 1)",
     "o texto informado no campo Tipo Rotina é maior"},
    {"CHECK constraint failed: CK_PRECISION__CASAS_DECIMAIS_PESO",
     "o número informado no campo Casas Decimais Peso é maior"},
    {"ORA-01438: value larger than specified precision allowed for this column", "um dos números informados é maior"},
    {"CHECK constraint failed: CK_NUMBER__TAMANHO_PESO", "o campo Tamanho Peso aceita somente números"},
    {"ORA-01722: invalid number", "não é um número válido"},
    {"CHECK constraint failed: CK_NOT_NULL__NOME_MODELO_BALANCA",
     "o campo Nome Balança é de preenchimento obrigatório"},
    {"NOT NULL constraint failed: ORVEK_PCP__BALANCA.NOME_MODELO_BALANCA",
     "o campo Nome Balança é de preenchimento obrigatório"},
    {"ORA-01400: cannot insert NULL into (\"ORVEK_PCP\".\"BALANCA\".\"NOME_MODELO_BALANCA\")",
     "o campo Nome Balança é de preenchimento obrigatório"},
    {"CHECK constraint failed: CK_DATE__DATA", "a data informada no campo DATA não é válida"},
    {"UNIQUE constraint failed: ORVEK_PCP__BALANCA.ID_BALANCA", "já existe um registro com este código"},
    {"ORA-00001: unique constraint (ORVEK_PCP.PK_BALANCA) violated", "já existe um registro com este código"},
    {"FOREIGN KEY constraint failed", "o registro está ligado a outro cadastro"},
    {"ORA-02291: integrity constraint (X.FK) violated - parent key not found",
     "o registro relacionado que foi informado não existe"},
    {"ORA-02292: integrity constraint (X.FK) violated - child record found", "está sendo usado em outros cadastros"},
    {"database table is locked: ORVEK_PCP__BALANCA", "o banco de dados está em uso por outro usuário"},
    {"SQLITE_BUSY", "o banco de dados está em uso por outro usuário"},
    {"Database Is Locked", "o banco de dados está em uso por outro usuário"},
    {"no such table: ORVEK_PCP__BALANCAS", "uma tabela do banco de dados não foi encontrada"},
    {"ORA-00942: table or view does not exist", "uma tabela do banco de dados não foi encontrada"},
    {"no such column: B.NOME", "uma coluna do banco de dados não foi encontrada"},
    {"ORA-00904: \"NOME\": invalid identifier", "uma coluna do banco de dados não foi encontrada"},
    {"ORA-00900: invalid SQL statement\nnear \"=\": syntax error", "o banco de dados não entendeu o comando enviado"},
    {"no such function: ORVEK__PKG_ORVEK__GET_X", "uma rotina do banco de dados não foi encontrada"},
    {"ORA-02289: sequence does not exist", "a sequência do banco de dados não foi encontrada"},
    {"Sequence ORVEK_PCP.SQ_BALANCA não existe!", "a sequência do banco de dados não foi encontrada"},
    {"ORA-01979: missing or invalid password for role 'ORVEK_USER'", "a senha do papel de acesso não confere"},
    {"ORA-01017: invalid username/password; logon denied", "Usuário ou senha inválidos"},
    {"ORA-01843: not a valid month", "o mês deve estar entre 1 e 12"},
    {"ORA-01847: day of month must be between 1 and last day of month", "o dia deve estar entre 1 e 31"},
};

TEST_F(ErrorWordingTest, WordsEachKindOfError)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every row
    // that fails. The second call to Wording, in the streamed text, runs only when the check
    // fails.
    for (const Case& c : Cases)
        EXPECT_TRUE(Wording(*m_db, QString::fromUtf8(c.raw)).contains(QString::fromUtf8(c.wordingHolds)))
            << c.raw << " -> " << Wording(*m_db, QString::fromUtf8(c.raw)).toStdString();
}

// Unlike the table above, this compares whole sentences, because the part before the colon has to
// tell the user which operation stopped.
TEST_F(ErrorWordingTest, BusyDatabaseReadsAsAPlainRequestToWaitNamingWhatFailed)
{
    // Starts in lower case because it follows the colon that ends the operation's text.
    const QString wait = QStringLiteral("o banco de dados está em uso por outro usuário. "
                                        "Aguarde alguns instantes e tente novamente.");
    // The words before the lock error choose the opening. "Save failed: database is locked" gives
    // "Não foi possível gravar: " plus the shared ending, and the bare lock message falls back to
    // "concluir a operação".
    const struct {
        const char* raw;
        const char* operation;
    } cases[] = {
        {"database is locked", "Não foi possível concluir a operação: "},
        {"Save failed: database is locked", "Não foi possível gravar: "},
        {"Delete failed: database is locked", "Não foi possível excluir: "},
        {"New key failed: database is locked", "Não foi possível gerar o código do novo registro: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wording(*m_db, QString::fromUtf8(c.raw)), QString::fromUtf8(c.operation) + wait) << c.raw;
}

TEST_F(ErrorWordingTest, LeavesUnknownMessagesAndNullAlone)
{
    // Accents and a line break are in the text so that a lossy conversion, a trim or a cut at the
    // first line would show.
    const QString raw = QStringLiteral("Falha inesperada no cálculo da balança\nlinha 2");
    EXPECT_EQ(Wording(*m_db, raw), raw);
    // Asked without Wording, whose toString() would make NULL and an empty string look the same.
    EXPECT_TRUE(m_db->Value(QStringLiteral("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(NULL)")).isNull());
    // A constraint message that names no column falls to the plainer wording.
    EXPECT_TRUE(Wording(*m_db, QStringLiteral("NOT NULL constraint failed"))
                    .contains(QStringLiteral("um campo de preenchimento obrigatório")));
}

TEST_F(ErrorWordingTest, TakesTheFirstMatchingRowByOrder)
{
    // The new row's pattern fits a message that is already worded by another row, so the lower
    // ORDEM has to decide. The row must also count at once on the connection that inserted it,
    // with no reopening.
    m_db->Execute(QStringLiteral(
        "INSERT INTO ORVEK__MENSAGEM_ERRO (ORDEM, PADRAO, MENSAGEM) VALUES (1, 'locked', 'Primeira regra.')"));
    // The answer is the row's MENSAGEM alone, with no operation text put before it.
    EXPECT_EQ(Wording(*m_db, QStringLiteral("database is locked")), QStringLiteral("Primeira regra."));
}

TEST_F(ErrorWordingTest, ShowsTheRawMessageWhenTheTableIsMissing)
{
    // With its table gone the function must still answer, not raise an error of its own, since
    // that would hide the error the user needs to see.
    m_db->Execute(QStringLiteral("DROP TABLE ORVEK__MENSAGEM_ERRO"));
    EXPECT_EQ(Wording(*m_db, QStringLiteral("database is locked")), QStringLiteral("database is locked"));
}

} // namespace
} // namespace suite::test
