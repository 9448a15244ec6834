/*
 * Checks db::sql::Translate, which turns Oracle SQL and PL/SQL into text that SQLite or PostgreSQL
 * can run. Tables of cases pair an Oracle text with the expected engine text, and parameterized
 * tests send each pair through one helper that fixes the dialect. The first table is compared to
 * the last character, together with parameter names and flags; the two semantics tables are
 * compared on text alone, with white space evened out. The remaining tests cover text that must be
 * refused, by way of the exception's message, and a result that must survive the loss of its
 * source string.
 */
#include "QtPrinting.h"

#include "db/Exceptions.h"
#include "db/sql/OracleTranslator.h"

#include <gtest/gtest.h>

using namespace db::sql;

namespace {

// Decodes as UTF-8 because some fixtures hold accented letters, such as 'Genérica' and 'Ávila'.
// Read as Latin-1, each of those letters would become two characters, and the literals would no
// longer show that accented text comes through unchanged.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// One statement the translation has to give. The members after the text have defaults, so a case
// that expects no parameters and no rows can be written as the text alone, and the test still
// checks that both are absent.
struct Expected {
    QString text;
    // Names in placeholder order: entry 0 belongs to ?1 or $1. A name used again, in any case,
    // keeps its first number and its first spelling, so ":ROTINA ... :rotina" in ScaleModelUpdate
    // gives ?2 twice and one entry, "ROTINA". Numbering starts again at 1 for each statement of a
    // text.
    QStringList params = {};
    // Follows the Oracle statement, not the engine text: a block call becomes "SELECT
    // ORVEK__SET_NLS_PARAMETERS()" and is still expected to return no rows, as is SET ROLE.
    bool returnsRows = false;
};

struct Case {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // ASCII letters and digits, or GoogleTest refuses the instantiation.
    const char* name;
    QString oracle;
    // In source order. An empty list is a real expectation: a text of comments or lone semicolons
    // has to give no statement at all.
    QVector<Expected> statements;
    // Independent of the number of statements: "BEGIN NULL; END;" gives none and is still a block.
    // A PostgreSQL case has to spell this member out even when it is false, because the engine
    // comes after it in the braces.
    bool block = false;
    TargetEngine engine = TargetEngine::SQLite;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The one place where the tests choose a dialect, so that cases differ by engine and not by schema
// list. Changing the list touches the expectations of all the tables at once.
TargetDialect Dialect(TargetEngine engine)
{
    TargetDialect dialect;
    dialect.engine = engine;
    // The expected SQLite texts join these prefixes to the object name with two underscores:
    // ORVEK_PCP.BALANCA becomes ORVEK_PCP__BALANCA. A prefix such as the alias in b.id keeps its
    // dot. A case that uses a further schema needs its name added here.
    dialect.schemas = {QStringLiteral("ORVEK"), QStringLiteral("ORVEK_PCP"), QStringLiteral("ORVEK_FIS")};
    return dialect;
}

// SQLite is the default engine, so the error tests and the first semantics table run against it
// without saying so; PostgreSQL has to be asked for. Exceptions from the translator pass through
// to the caller.
Translation Translated(const QString& oracle, TargetEngine engine = TargetEngine::SQLite)
{
    return Translate(oracle, Dialect(engine));
}

// Serves both as input and as the base of its own expectation: ScaleModelList swaps the schema
// prefix, trims the end and appends NULLS LAST. That works only while the words outside literals
// and comments are already upper case, no operator needs rewriting and the ORDER BY term stands
// last. The trim has to come before the append, or NULLS LAST would land on a line of its own.
const QString kScaleModelSelect = S(
    R"(SELECT /*PRG #9117*/ B.ID_BALANCA, B.NOME_MODELO_BALANCA, B.ROTINA, B.CARACTER_INICIO, B.CARACTER_FIM,
       B.POSICAO_CARATER_ESTABILIZACAO, B.CARACTER_PESO, B.POSICAO_INICIO_PESO, B.TAMANHO_PESO,
       B.CASAS_DECIMAIS_PESO, B.UTILIZA_ESTABILIZACAO_BALANCA, B.QUANTIDADE_VERIFICACAO_PESO,
       DECODE(B.ROTINA, 'G', 'Genérica', 'Fixa') DESCRICAO_ROTINA,
       B.PROTOCOLO_CAPTURA_PESO, B.FORMA_ENVIO_PESO, B.POSICAO_INICIO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM
FROM ORVEK_PCP.BALANCA B
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY B.ID_BALANCA
)");

// The first literal holds a doubled quote, a semicolon and ":x" on purpose: a translator that
// looked inside literals would split the statement or report a parameter. The blanks at the end of
// the WHERE and IS NULL lines count too, since this text is compared exactly. It has to be defined
// above the table that copies it, because these constants are initialized in the order they are
// written.
const QString kFilteredSelect = S(R"(select b.id_balanca, b.nome_modelo_balanca from orvek_pcp.balanca b
/* Clausula WHERE */
WHERE 
  "NOME_MODELO_BALANCA" LIKE '%d''Ávila; :x%'
AND  "ID_BALANCA" BETWEEN 1 AND 10
OR  "DATA_CADASTRO" BETWEEN TO_DATE('01/02/2020', 'DD-MM-YYYY') AND TO_DATE('29/02/2020', 'DD-MM-YYYY')
AND  "ROTINA" IN ('G','F')
AND  "CARACTER_FIM" IS NULL 
/* Clausula ORDER BY */
ORDER BY b.id_balanca)");

// Blocks show the two ways a text can go. BlockOnSeveralLines is taken apart: "null" vanishes,
// "my_proc" becomes SELECT MY_PROC(), and the update's :a and :A share ?1. A block with an
// assignment, a condition, declarations or text after its END stays whole, with its case and its
// colons as written and no parameters listed; for PostgreSQL it is wrapped in a DO block instead.
// Outside blocks, bare words are folded to upper case for SQLite, while literals, quoted names and
// comments keep theirs.
const Case kCases[] = {
    // Session start-up and the utility queries.
    {"SessionRowsKeepTheLiteral",
     S("select * from orvek.orvek_session where name like '*BDE*%' order by n_value\n"),
     {{S("SELECT * FROM ORVEK__ORVEK_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE NULLS LAST"), {}, true}}},
    {"DeleteWithoutFromGetsFrom",
     S("delete orvek.orvek_session where name like '*BDE*%'"),
     {{S("DELETE FROM ORVEK__ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")}}},
    {"DeleteWithFromStays",
     S("Delete From orvek_pcp.balanca where id_balanca = :OLD_ID_BALANCA"),
     {{S("DELETE FROM ORVEK_PCP__BALANCA WHERE ID_BALANCA = ?1"), {"OLD_ID_BALANCA"}}}},
    {"CompanyName",
     S("select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
     {{S("SELECT RAZAO_SOCIAL NOME FROM ORVEK_FIS__EMPRESA WHERE CODIGO_EMPRESA=?1"), {"empresa"}, true}}},
    {"RoutineWithoutParenthesesIsCalled",
     S("SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORVEK.PKG_ORVEK.GET_EMPRESA\n"),
     {{S("SELECT LOGOTIPO FROM ORVEK_FIS__EMPRESA\n WHERE CODIGO_EMPRESA = ORVEK__PKG_ORVEK__GET_EMPRESA()"),
       {},
       true}}},
    {"CurrentCompany",
     S("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual"),
     {{S("SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() EMPRESA FROM DUAL"), {}, true}}},
    {"Rights",
     S("SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, NVL(orvek.pkg_orvek.get_NO_UPDATE,0) NO_UPDATE, "
       "NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL"),
     {{S("SELECT NVL(ORVEK__PKG_ORVEK__GET_NO_INSERT(),0) NO_INSERT, NVL(ORVEK__PKG_ORVEK__GET_NO_UPDATE(),0) "
         "NO_UPDATE, NVL(ORVEK__PKG_ORVEK__GET_NO_DELETE(),0) NO_DELETE FROM DUAL"),
       {},
       true}}},
    {"SequenceOfASchema",
     S("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL"),
     {{S("SELECT ORVEK_NEXTVAL('ORVEK_PCP.SQ_BALANCA') SEQUENCIAL FROM DUAL"), {}, true}}},
    {"SequenceWithoutSchema",
     S("select sq_x.nextval a, other.sq_y.CurrVal b from dual"),
     {{S("SELECT ORVEK_NEXTVAL('SQ_X') A, ORVEK_CURRVAL('OTHER.SQ_Y') B FROM DUAL"), {}, true}}},
    {"ServerClockKeepsTheQuotedAlias",
     S("SELECT SYSDATE \"Data\" FROM DUAL"),
     {{S("SELECT ORVEK_SYSDATE() \"Data\" FROM DUAL"), {}, true}}},
    {"OnlyBareSysdateAndUser",
     S("select sysdate, user, t.sysdate, \"USER\", user(1), sysdate(2) from t"),
     {{S("SELECT ORVEK_SYSDATE() \"SYSDATE\", ORVEK_USER() \"USER\", T.SYSDATE, \"USER\", USER(1), SYSDATE(2) "
        "FROM T"), {}, true}}},
    {"ErrorWording",
     S("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual"),
     {{S("SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1) MENSAGEM FROM DUAL"), {"1"}, true}}},
    {"EmptyCriteriaRows",
     S("select '  ' conector, '  ' campo from dual where 1 = 0"),
     {{S("SELECT '  ' CONECTOR, '  ' CAMPO FROM DUAL WHERE 1 = 0"), {}, true}}},

    // The scale-model list and its update statements.
    {"ScaleModelList",
     kScaleModelSelect,
     {{QString(kScaleModelSelect)
           .replace(S("ORVEK_PCP.BALANCA"), S("ORVEK_PCP__BALANCA"))
           .trimmed()
           .append(S(" NULLS LAST")),
       {},
       true}}},
    {"ScaleModelUpdate",
     S("update ORVEK_PCP.BALANCA set NOME_MODELO_BALANCA = :NOME_MODELO_BALANCA, ROTINA = :ROTINA\n"
       "where ID_BALANCA = :OLD_ID_BALANCA and :rotina is not null"),
     {{S("UPDATE ORVEK_PCP__BALANCA SET NOME_MODELO_BALANCA = ?1, ROTINA = ?2\n"
         "WHERE ID_BALANCA = ?3 AND ?2 IS NOT NULL"),
       {"NOME_MODELO_BALANCA", "ROTINA", "OLD_ID_BALANCA"}}}},
    {"ScaleModelInsert",
     S("insert into ORVEK_PCP.BALANCA (ID_BALANCA, ROTINA) values (:ID_BALANCA, :ROTINA)"),
     {{S("INSERT INTO ORVEK_PCP__BALANCA (ID_BALANCA, ROTINA) VALUES (?1, ?2)"), {"ID_BALANCA", "ROTINA"}}}},

    // Filter criteria and the search dialogs' wrappers.
    {"FilterLines",
     kFilteredSelect,
     {{S(R"(SELECT B.ID_BALANCA, B.NOME_MODELO_BALANCA FROM ORVEK_PCP__BALANCA B
/* Clausula WHERE */
WHERE 
  "NOME_MODELO_BALANCA" LIKE '%d''Ávila; :x%'
AND  "ID_BALANCA" BETWEEN 1 AND 10
OR  "DATA_CADASTRO" BETWEEN TO_DATE('01/02/2020', 'DD-MM-YYYY') AND TO_DATE('29/02/2020', 'DD-MM-YYYY')
AND  "ROTINA" IN ('G','F')
AND  "CARACTER_FIM" IS NULL 
/* Clausula ORDER BY */
ORDER BY B.ID_BALANCA NULLS LAST)"),
       {},
       true}}},
    {"FilterTrial",
     S("select x from t\n/* Clausula WHERE */\nWHERE \n  \"X\" = 1\nAND 1 = 0"),
     {{S("SELECT X FROM T\n/* Clausula WHERE */\nWHERE \n  \"X\" = 1\nAND 1 = 0"), {}, true}}},
    {"WordSearchWrapper",
     S("SELECT * FROM (\nselect codigo_empresa, razao_social nome from orvek_fis.empresa\n)\n"
       "/* Clausula WHERE */\nWHERE Upper(\"NOME\") LIKE 'AB%' \n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"),
     {{S("SELECT * FROM (\nSELECT CODIGO_EMPRESA, RAZAO_SOCIAL NOME FROM ORVEK_FIS__EMPRESA\n)\n"
         "/* Clausula WHERE */\nWHERE UPPER(\"NOME\") LIKE 'AB%' \n/* Clausula ORDER BY */\nORDER BY \"NOME\" NULLS LAST"),
       {},
       true}}},
    {"MultiSelectWrapper",
     S("SELECT T.*  FROM (\nselect 0 sel, id, inativo from t where a = :a\n) T \n/* Clausula WHERE */\n"
       "WHERE Lower(\"ID\") LIKE '%x%' \n/* Clausula ORDER BY */\n AND ATIVO = 1 \n"),
     {{S("SELECT T.*  FROM (\nSELECT 0 SEL, ID, INATIVO FROM T WHERE A = ?1\n) T \n/* Clausula WHERE */\n"
         "WHERE LOWER(\"ID\") LIKE '%x%' \n/* Clausula ORDER BY */\n AND ATIVO = 1"),
       {"a"},
       true}}},
    {"ColumnSearchSorted",
     S("select nome from t where nome like :WordSearch order by \"NO\"\"ME\" ASC /* ORDER ASC */"),
     {{S("SELECT NOME FROM T WHERE NOME LIKE ?1 ORDER BY \"NO\"\"ME\" ASC NULLS LAST /* ORDER ASC */"),
       {"WordSearch"},
       true}}},

    // Text that must never change, and splitting.
    {"LiteralsAndCommentsStayAsWritten",
     S("select 'orvek.t :p ; sysdate' x, \"orvek\".t /* :p; orvek.t */ from dual -- :q; delete t\n"),
     {{S("SELECT 'orvek.t :p ; sysdate' X, \"orvek\".T /* :p; orvek.t */ FROM DUAL -- :q; delete t"), {}, true}}},
    {"QuotedSchemaParts",
     S("select * from \"ORVEK_PCP\".\"Balanca\""),
     {{S("SELECT * FROM \"ORVEK_PCP__Balanca\""), {}, true}}},
    {"SchemaTablesAndQuotedParts",
     S("select b.\"Nome\", \"Id\", b.id from orvek_pcp.balanca b, Orvek_Pcp.\"Balanca\" c, orvek_pcp.seq.nextval s"),
     {{S("SELECT B.\"Nome\", \"Id\", B.ID FROM ORVEK_PCP__BALANCA B, \"ORVEK_PCP__Balanca\" C, "
         "ORVEK_NEXTVAL('ORVEK_PCP.SEQ') S"),
       {},
       true}}},
    {"AliasColumnsAndNumbersStay",
     S("with q as (select b.*, 1.5 n, .5 h, 1e3 k from t b) select q.n from q"),
     {{S("WITH Q AS (SELECT B.*, 1.5 N, .5 H, 1e3 K FROM T B) SELECT Q.N FROM Q"), {}, true}}},
    {"SeveralStatementsNumberTheirOwnParameters",
     S("delete t where a = :x;\n insert into t values (:y, :x);\n\n -- done\n"),
     {{S("DELETE FROM T WHERE A = ?1"), {"x"}}, {S("INSERT INTO T VALUES (?1, ?2)"), {"y", "x"}}}},
    {"CommentOnlyGivesNothing", S("/* inserido para permitir alterar */"), {}},
    {"EmptyStatementsGiveNothing", S(" ; -- nothing\n;"), {}},
    {"UnknownTextPassesThrough", S("selec a frm t wher"), {{S("SELEC A FRM T WHER")}}},

    // PL/SQL blocks.
    {"BlockCallWithoutArguments",
     S("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"),
     {{S("SELECT ORVEK__SET_NLS_PARAMETERS()")}},
     true},
    {"BlockCallWithParameter",
     S("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"),
     {{S("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(?1)"), {"empresa"}}},
     true},
    {"BlockOnOneLine",
     S("BEGIN  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"),
     {{S("SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()")}},
     true},
    {"BlockWithDml",
     S("BEGIN  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
       "DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
     {{S("SELECT ORVEK_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()")},
      {S("DELETE FROM ORVEK_FIS__INCONSISTENCIA_CONTABILIZACAO")}},
     true},
    {"BlockOnSeveralLines",
     S("/* start */\nbegin\n  null;\n  my_proc;\n  orvek.pkg_orvek.set_empresa( 1 );\n"
       "  update t set a = :a where b = :A;\nend block_name;\n-- done\n"),
     {{S("SELECT MY_PROC()")},
      {S("SELECT ORVEK__PKG_ORVEK__SET_EMPRESA( 1 )")},
      {S("UPDATE T SET A = ?1 WHERE B = ?1"), {"a"}}},
     true},
    {"BlockOfNullGivesNothing", S("BEGIN NULL; END;"), {}, true},
    {"BlockWithAssignmentPassesUnchanged", S("begin x := :y; end;"), {{S("begin x := :y; end;")}}, true},
    {"BlockWithControlFlowPassesUnchanged",
     S("BEGIN IF :a = 1 THEN p; END IF; END;"),
     {{S("BEGIN IF :a = 1 THEN p; END IF; END;")}},
     true},
    {"EndOfAnIfIsNotTheEndOfTheBlock", S("BEGIN p; END IF;"), {{S("BEGIN p; END IF;")}}, true},
    {"DeclarePassesUnchanged",
     S("DECLARE v NUMBER; BEGIN p(v); END;"),
     {{S("DECLARE v NUMBER; BEGIN p(v); END;")}},
     true},
    {"TextAfterBlockPassesUnchanged",
     S("BEGIN p; END; select 1 from dual"),
     {{S("BEGIN p; END; select 1 from dual")}},
     true},

    // Role.
    {"RoleWithPlainPassword",
     S("SET ROLE orvek_user IDENTIFIED BY Ab12cD;"),
     {{S("SELECT ORVEK_SET_ROLE('ORVEK_USER', 'Ab12cD')")}}},
    {"RoleWithPasswordStartingWithADigit",
     S("set role ORVEK_USER identified by 7E5XYZ"),
     {{S("SELECT ORVEK_SET_ROLE('ORVEK_USER', '7E5XYZ')")}}},
    {"RoleWithQuotedPassword",
     S("SET ROLE ORVEK_USER IDENTIFIED BY \"a'b\"\"c\""),
     {{S("SELECT ORVEK_SET_ROLE('ORVEK_USER', 'a''b\"c')")}}},

    // PostgreSQL keeps real schemas, folds names to lower case and numbers
    // its placeholders with $.
    {"PostgresPlaceholdersAndSplitting",
     S("select * from orvek.orvek_session where name = :n or c_value = :N; delete orvek_pcp.balanca where x = :x"),
     {{S("select * from orvek.orvek_session where name = $1 or c_value = $1"), {"n"}, true},
      {S("DELETE FROM orvek_pcp.balanca where x = $1"), {"x"}}},
     false,
     TargetEngine::PostgreSQL},
    {"PostgresNamesQuotedInUpperCaseAreTheLowerCaseOnes",
     S("SELECT \"ID_BALANCA\", \"Mixed\" \"Alias\", B.\"NOME\" X FROM ORVEK_PCP.\"BALANCA\" B"),
     {{S("select id_balanca, \"Mixed\" \"Alias\", b.nome x from orvek_pcp.balanca b"), {}, true}},
     false,
     TargetEngine::PostgreSQL},
    {"PostgresSequencesDualAndPackageRoutines",
     S("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL, orvek.pkg_orvek.get_EMPRESA E FROM DUAL"),
     {{S("select orvek.orvek_nextval('orvek_pcp.sq_balanca') sequencial, orvek.pkg_orvek__get_empresa() e "
         "from (SELECT 'X' AS dummy) dual"),
       {},
       true}},
     false,
     TargetEngine::PostgreSQL},
    {"PostgresBlockCallsRoutinesOneByOne",
     S("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); ORVEK.SET_NLS_PARAMETERS; END;"),
     {{S("SELECT orvek.pkg_orvek__set_empresa($1)"), {"empresa"}}, {S("SELECT orvek.set_nls_parameters()")}},
     true,
     TargetEngine::PostgreSQL},
    {"PostgresBlockItCannotTakeApartIsACodeBlock",
     S("BEGIN IF :a = 1 THEN p; END IF; END;"),
     {{S("DO $orvek_block$ BEGIN IF :a = 1 THEN p; END IF; END; $orvek_block$")}},
     true,
     TargetEngine::PostgreSQL},
    {"PostgresRolePasswordIsBoundNeverWritten",
     S("SET ROLE orvek_user IDENTIFIED BY Ab12cD;"),
     {{S("SELECT orvek.orvek_set_role($1, $2)"), {"orvek role", "orvek password"}}},
     false,
     TargetEngine::PostgreSQL},
};

// Adds no state of its own; the type exists so that this table gets a suite whose parameter is a
// Case.
class TranslateCase : public testing::TestWithParam<Case> {};

// Each row is a test of its own, so one wrong translation does not hide the rows after it.
TEST_P(TranslateCase, GivesTheEngineText)
{
    const Case& c = GetParam();
    const Translation translation = Translated(c.oracle, c.engine);
    EXPECT_EQ(translation.block, c.block);
    // Fatal, unlike the checks around it: the loop indexes both lists by the same number, and a
    // shorter result would be read past its end.
    ASSERT_EQ(translation.statements.size(), c.statements.size());
    for (int i = 0; i < c.statements.size(); ++i) {
        // Adds the statement's index to any failure in this pass of the loop. Without it a
        // mismatch in a text of several statements would not say which one went wrong.
        SCOPED_TRACE(testing::Message() << "statement " << i);
        // An exact comparison, so line breaks, double blanks and comments inside a statement must
        // come through. Blanks around a statement are gone: the second one in
        // SeveralStatementsNumberTheirOwnParameters starts at INSERT, although its source starts
        // with a line break and a blank.
        EXPECT_EQ(translation.statements[i].text, c.statements[i].text);
        EXPECT_EQ(translation.statements[i].params, c.statements[i].params);
        EXPECT_EQ(translation.statements[i].returnsRows, c.statements[i].returnsRows);
    }
}

// Takes the test names from the table instead of GoogleTest's running numbers, so a name stays
// with its case when rows are added, and one case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Oracle, TranslateCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Oracle's semantics: operators, literals and clauses that the engine
// writes differently. Compared with white space runs made one blank, since
// reshaped clauses are laid out anew.
struct SemanticsCase {
    const char* name;
    // Has to hold exactly one statement, since the tests that use this struct stop at any other
    // count.
    QString oracle;
    // The expected text, not a TargetEngine. It must be written with single blanks and none at its
    // ends, because the test evens out the translated side and leaves this one alone. Where a
    // rewritten column had no alias, the text carries one made from the source: upper case,
    // without blanks and cut at 30 characters, so NVL(a, 0) + (b - 1) * 2 + CASE WHEN c > 0 THEN
    // ... ends at "NVL(A,0)+(B-1)*2+CASEWHENC>0TH".
    QString engine;
};

// Nesting carries the precedence: a + b * c becomes ORVEK_ADD(A, ORVEK_MULTIPLY(B, C)), and a - b
// + c adds to the finished subtraction. ROWNUM turns into a LIMIT only on a level that neither
// sorts nor aggregates, because a LIMIT acts after both and would pick other rows. In
// OuterJoinsBecomeLeftJoins the condition on c is written first, yet b is joined before it, since
// c.k is matched against b.k; b.f(+) = 1 moves into b's ON clause, as in WHERE it would drop the
// rows without a match.
const SemanticsCase kSemanticsCases[] = {
    {"OperatorsGoToOraclesRoutines", S("SELECT SYSDATE - 1 D, 'A' || x || 'B' T, a + b * c S, 1/24 H FROM DUAL"),
     S("SELECT ORVEK_SUBTRACT(ORVEK_SYSDATE(), 1) D, ORVEK_CONCAT('A', X, 'B') T, ORVEK_ADD(A, ORVEK_MULTIPLY(B, C)) S, "
       "ORVEK_DIVIDE(1, 24) H FROM DUAL")},
    {"OperatorsBindLeftToRight", S("select a - b + c || d from t"),
     S("SELECT ORVEK_CONCAT(ORVEK_ADD(ORVEK_SUBTRACT(A, B), C), D) \"A-B+C||D\" FROM T")},
    {"SignsStayWithTheirOperand", S("SELECT -a + 1, 2 - -1, -5 FROM DUAL"),
     S("SELECT ORVEK_ADD(-A, 1) \"-A+1\", ORVEK_SUBTRACT(2, -1) \"2--1\", -5 FROM DUAL")},
    {"OperandsMayBeCallsParenthesesCasesAndParameters",
     S("SELECT NVL(a, 0) + (b - 1) * 2 + CASE WHEN c > 0 THEN 1 ELSE 0 END - :p FROM t"),
     S("SELECT ORVEK_SUBTRACT(ORVEK_ADD(ORVEK_ADD(NVL(A, 0), ORVEK_MULTIPLY((ORVEK_SUBTRACT(B, 1)), 2)), "
       "CASE WHEN C > 0 THEN 1 ELSE 0 END), ?1) \"NVL(A,0)+(B-1)*2+CASEWHENC>0TH\" FROM T")},
    {"EmptyTextIsNullAndQQuotesAreOpened", S("SELECT q'[it's]', Q'{}', '' FROM DUAL WHERE a <> ''"),
     S("SELECT 'it''s' \"Q'[IT'S]'\", NULL \"Q'{}'\", NULL \"''\" FROM DUAL WHERE A <> NULL")},
    {"DateLiterals", S("SELECT DATE '2026-01-31', DATE '2026-02-30' FROM DUAL"),
     S("SELECT '2026-01-31 00:00:00' \"DATE'2026-01-31'\", TO_DATE('2026-02-30', 'YYYY-MM-DD') "
       "\"DATE'2026-02-30'\" FROM DUAL")},
    {"MinusIsExcept", S("select a from t minus select a from u"), S("SELECT A FROM T EXCEPT SELECT A FROM U")},
    {"RownumConditionBecomesALimit", S("SELECT * FROM t WHERE a = 1 AND ROWNUM <= 10"),
     S("SELECT * FROM T WHERE A = 1 LIMIT ORVEK_ROWNUM_LIMIT(10, '<=')")},
    {"RownumConditionOfASubquery", S("SELECT * FROM (SELECT a FROM t WHERE :n > ROWNUM) x ORDER BY a"),
     S("SELECT * FROM (SELECT A FROM T LIMIT ORVEK_ROWNUM_LIMIT(?1, '<')) X ORDER BY A NULLS LAST")},
    {"RownumReadIsTheRowNumber", S("SELECT ROWNUM r FROM t"), S("SELECT row_number() OVER () R FROM T")},
    {"RownumOnALevelThatSortsIsNotALimit", S("SELECT a FROM t WHERE ROWNUM <= 2 ORDER BY a"),
     S("SELECT A FROM T WHERE row_number() OVER () <= 2 ORDER BY A NULLS LAST")},
    {"RownumWithAnAggregateIsNotALimit", S("SELECT COUNT(*) FROM t WHERE ROWNUM <= 2"),
     S("SELECT COUNT(*) FROM T WHERE row_number() OVER () <= 2")},
    {"OuterJoinsBecomeLeftJoins",
     S("SELECT a.x, b.y, c.z FROM t a, u b, v c WHERE c.k(+) = b.k AND a.id = b.id(+) AND b.f(+) = 1 AND a.z > 0"),
     S("SELECT A.X, B.Y, C.Z FROM T A LEFT JOIN U B ON A.ID = B.ID AND B.F = 1 LEFT JOIN V C ON C.K = B.K WHERE A.Z > 0")},
    {"OuterJoinUnderOrStaysForTheEngine", S("SELECT 1 FROM t a, u b WHERE a.id = b.id(+) OR a.x = 1"),
     S("SELECT 1 FROM T A, U B WHERE A.ID = B.ID(+) OR A.X = 1")},
    {"OuterJoinOnAnUnqualifiedColumnStaysForTheEngine", S("SELECT 1 FROM t a, u b WHERE a.id = id(+)"),
     S("SELECT 1 FROM T A, U B WHERE A.ID = ID(+)")},
    {"MarksInLiteralsAndCommentsAreText", S("SELECT '(+)', 'ROWNUM', 'a' || 'b' /* ROWNUM <= 1 */ FROM DUAL"),
     S("SELECT '(+)', 'ROWNUM', ORVEK_CONCAT('a', 'b') \"'A'||'B'\" /* ROWNUM <= 1 */ FROM DUAL")},
    {"SessionDateTextsBesideANameAreReadByTheColumn",
     S("SELECT 1 FROM t WHERE d = '1/2/2026 10:30' AND e > ' 01-02-2026 10:30:59 ' AND '15.01.2026' <= f "
       "AND g = '01/02/26' AND h = '01/02/2026 10:30:' AND i = '001/02/2026' AND j = '01/02/2026x'"),
     S("SELECT 1 FROM T WHERE D = ORVEK_COMPARED_TEXT(D, '1/2/2026 10:30') "
       "AND E > ORVEK_COMPARED_TEXT(E, ' 01-02-2026 10:30:59 ') AND ORVEK_COMPARED_TEXT(F, '15.01.2026') <= F "
       "AND G = '01/02/26' AND H = '01/02/2026 10:30:' AND I = '001/02/2026' AND J = '01/02/2026x'")},
    {"LiteralsAndWordsNeverRunTogether", S("SELECT CASE WHEN 1=1 then''else 'a' END R, ''A, 'b'||''||'c'BC FROM DUAL"),
     S("SELECT CASE WHEN 1=1 THEN NULL ELSE 'a' END R, NULL A, ORVEK_CONCAT('b', NULL, 'c')BC FROM DUAL")},
    {"TableStarAndCountStarStay", S("SELECT t.*, (SELECT COUNT(*) * 2 FROM u) n FROM t"),
     S("SELECT T.*, (SELECT ORVEK_MULTIPLY(COUNT(*), 2) \"COUNT(*)*2\" FROM U) N FROM T")},
    {"OrderByTermsPlaceNullsAsOracle",
     S("SELECT a FROM (SELECT a FROM u ORDER BY e) ORDER BY a, b DESC, c NULLS FIRST, NVL(d, 0) + 1 ASC LIMIT 2"),
     S("SELECT A FROM (SELECT A FROM U ORDER BY E NULLS LAST) ORDER BY A NULLS LAST, B DESC NULLS FIRST, "
       "C NULLS FIRST, ORVEK_ADD(NVL(D, 0), 1) ASC NULLS LAST LIMIT 2")},
    {"WindowOrderPlacesNullsToo", S("SELECT ROW_NUMBER() OVER (ORDER BY a DESC) r FROM t"),
     S("SELECT ROW_NUMBER() OVER (ORDER BY A DESC NULLS FIRST) R FROM T")},
    {"ScalarSubqueriesRefuseASecondRow",
     S("UPDATE t SET x = (SELECT y FROM u WHERE u.k = t.k) WHERE z > (SELECT DISTINCT w FROM v) + 1"),
     S("UPDATE T SET X = (SELECT ORVEK_SCALAR(ORVEK_SCALAR_VALUE) FROM (SELECT Y \"ORVEK_SCALAR_VALUE\" FROM U "
       "WHERE U.K = T.K)) WHERE Z > ORVEK_ADD((SELECT ORVEK_SCALAR(ORVEK_SCALAR_VALUE) FROM (SELECT DISTINCT W "
       "\"ORVEK_SCALAR_VALUE\" FROM V)), 1)")},
    {"SubqueriesThatGiveOneRowOrAreNoValueStay",
     S("SELECT (SELECT MAX(a) FROM u) m, (SELECT a b FROM u) n FROM (SELECT a FROM u) x "
       "WHERE a IN (SELECT a FROM v) AND b = (SELECT a FROM v UNION SELECT b FROM w)"),
     S("SELECT (SELECT MAX(A) FROM U) M, (SELECT A B FROM U) N FROM (SELECT A FROM U) X "
       "WHERE A IN (SELECT A FROM V) AND B = (SELECT A FROM V UNION SELECT B FROM W)")},
    {"UpdatedTablesAliasTakesAsAndLeavesTheSetTargets",
     S("UPDATE t x SET x.a = 1, b = x.c, (d) = (SELECT x.e FROM DUAL) WHERE x.k = 2"),
     S("UPDATE T AS X SET A = 1, B = X.C, (D) = (SELECT ORVEK_SCALAR(ORVEK_SCALAR_VALUE) FROM (SELECT X.E "
       "\"ORVEK_SCALAR_VALUE\" FROM DUAL)) WHERE X.K = 2")},
    {"DeletedTablesAliasTakesAs", S("DELETE t y WHERE y.k = 1"), S("DELETE FROM T AS Y WHERE Y.K = 1")},
    {"AnAliasWithAsStays", S("UPDATE t AS z SET z.a = 1"), S("UPDATE T AS Z SET A = 1")},
    {"NextvalIsDrawnOnceForARow",
     S("INSERT INTO t (a, b) SELECT s.NEXTVAL a, s.NEXTVAL + 1 b FROM u UNION ALL SELECT s.NEXTVAL a, r.NEXTVAL b "
       "FROM v"),
     S("INSERT INTO T (A, B) SELECT ORVEK_NEXTVAL('S') A, ORVEK_ADD(ORVEK_CURRVAL('S'), 1) B FROM U UNION ALL SELECT "
       "ORVEK_NEXTVAL('S') A, ORVEK_NEXTVAL('R') B FROM V")},
    {"TrimFromIsTheCallOfItsSide",
     S("SELECT TRIM(LEADING '0' FROM a) l, TRIM(TRAILING FROM b) r, TRIM(BOTH 'x' FROM c) b, TRIM('y' FROM d) y, "
       "TRIM(e) e FROM t"),
     S("SELECT LTRIM(A, '0') L, RTRIM(B) R, TRIM(C, 'x') B, TRIM(D, 'y') Y, TRIM(E) E FROM T")},
    {"ExtractIsTheCallOfTheRoutine", S("SELECT EXTRACT(year FROM d + 1) y, CONCAT(a, 1) c FROM t"),
     S("SELECT ORVEK_EXTRACT('YEAR', ORVEK_ADD(D, 1)) Y, ORVEK_CONCAT(A, 1) C FROM T")},
};

// A type apart from TranslateCase because a suite has one parameter type, and these rows hold no
// parameter names, flags or engine.
class TranslateSemantics : public testing::TestWithParam<SemanticsCase> {};

// Checks the text alone. Parameter order shows up here only through the numbers in the
// placeholders, so a case about names or row flags belongs in the first table.
TEST_P(TranslateSemantics, GivesTheEngineText)
{
    const Translation translation = Translated(GetParam().oracle);
    ASSERT_EQ(translation.statements.size(), 1);
    // simplified() also shrinks runs of blanks inside literals, so a case that depends on such a
    // literal has to go into the exactly compared table, as EmptyCriteriaRows does.
    EXPECT_EQ(translation.statements[0].text.simplified(), GetParam().engine);
}

// The prefix may repeat that of the first table because the suite's name is part of the full one,
// as in Oracle/TranslateSemantics.GivesTheEngineText/MinusIsExcept.
INSTANTIATE_TEST_SUITE_P(Oracle, TranslateSemantics, testing::ValuesIn(kSemanticsCases),
                         [](const testing::TestParamInfo<SemanticsCase>& info) {
                             return std::string(info.param.name);
                         });

// The same semantics on the server: PostgreSQL's own expressions, or the
// session's runtime functions where its own answer differently.
const SemanticsCase kServerSemanticsCases[] = {
    {"OperatorsGoToTheRuntimeAndDivisionKeepsItsFraction",
     S("SELECT SYSDATE - 1 D, 'A' || x || 'B' T, a + b * c S, 1/24 H FROM DUAL"),
     S("select pg_temp.orvek_subtract(CAST(date_trunc('second', statement_timestamp()) AS timestamp(0)), 1) d, "
       "NULLIF(concat(pg_temp.orvek_text('A'), pg_temp.orvek_text(x), pg_temp.orvek_text('B')), '') t, "
       "pg_temp.orvek_add(a, (CAST(b AS numeric) * c)) s, (CAST(1 AS numeric) / 24) h from (SELECT 'X' AS dummy) dual")},
    {"BuiltinsOfOtherMeaningGoToTheRuntime",
     S("SELECT NVL(a, 0), TO_DATE(:d, 'DD/MM/YYYY'), TRUNC(SYSDATE), INSTR(x, 'a', -1, 2), UPPER(x) FROM t"),
     S("select COALESCE(a, 0) \"NVL(A,0)\", pg_temp.orvek_to_date($1, 'DD/MM/YYYY') "
       "\"TO_DATE(:D,'DD/MM/YYYY')\", pg_temp.orvek_trunc(CAST(date_trunc('second', statement_timestamp()) "
       "AS timestamp(0))) \"TRUNC(SYSDATE)\", pg_temp.orvek_instr(x, 'a', -1, 2) \"INSTR(X,'A',-1,2)\", "
       "upper(x) \"UPPER(X)\" from t")},
    {"DecodeAndNvl2AreCases",
     S("SELECT DECODE(a, 1, 'one', NULL, 'none', 'other'), DECODE(f(a, b), 'x', 1), NVL2(b, 'com', 'sem') FROM t"),
     S("select CASE WHEN (a) IS NOT DISTINCT FROM (1) THEN 'one' WHEN (a) IS NOT DISTINCT FROM (null) THEN "
       "'none' ELSE 'other' END \"DECODE(A,1,'ONE',NULL,'NONE','\", CASE WHEN (f(a, b)) IS NOT DISTINCT "
       "FROM ('x') THEN 1 END \"DECODE(F(A,B),'X',1)\", CASE WHEN (b) IS NOT NULL THEN 'com' ELSE 'sem' END "
       "\"NVL2(B,'COM','SEM')\" from t")},
    {"DateLiteralsAreTimestamps", S("SELECT DATE '2026-01-31', DATE '2026-02-30' FROM T"),
     S("select TIMESTAMP '2026-01-31 00:00:00' \"DATE'2026-01-31'\", pg_temp.orvek_to_date('2026-02-30', "
       "'YYYY-MM-DD') \"DATE'2026-02-30'\" from t")},
    {"RownumConditionBecomesALimit", S("SELECT * FROM t WHERE a = 1 AND ROWNUM < :n"),
     S("select * from t where a = 1 limit cast(pg_temp.orvek_greatest(COALESCE(pg_temp.orvek_subtract(ceil(cast($1 as "
       "numeric)), 1), 0), 0) as bigint)")},
    {"UnnamedSubqueriesInFromAreNamedAndNoOthers",
     S("SELECT (SELECT MAX(a) FROM t) M, x.* FROM (SELECT a FROM t) x, (SELECT b FROM u), (SELECT c FROM v) "
       "WHERE a IN (SELECT a FROM w) AND EXISTS (SELECT 1 FROM (SELECT 1 FROM DUAL) ORDER BY 1)"),
     S("select (select max(a) \"MAX(A)\" from t) m, x.* from (select a from t) x, (select b from u) "
       "orvek_derived_1, (select c from v) orvek_derived_2 where a in (select a from w) and exists (select "
       "1 from (select 1 from (SELECT 'X' AS dummy) dual) orvek_derived_3 order by 1)")},
    {"LikeHasNoEscapeCharacterUnlessOneIsWritten",
     S("select 1 from t where a like '%\\' || :x and b not like 'x' escape '!' and upper(c) like :w"),
     S("select 1 from t where a like NULLIF(concat(pg_temp.orvek_text('%\\'), pg_temp.orvek_text($1)), '') ESCAPE '' "
       "and b not like 'x' escape '!' and upper(c) like $2 ESCAPE ''")},
    {"TrimReplaceModAndRegexpReplaceGoToTheRuntime",
     S("SELECT TRIM(LEADING '0' FROM a) l, TRIM(b) t, REPLACE(c, '.', '') r, MOD(d, 0) m, "
       "REGEXP_REPLACE(e, '[0-9]') x FROM t ORDER BY a"),
     S("select pg_temp.orvek_ltrim(a, '0') l, pg_temp.orvek_trim(b) t, pg_temp.orvek_replace(c, '.', NULL) r, "
       "pg_temp.orvek_mod(d, 0) m, pg_temp.orvek_regexp_replace(e, '[0-9]') x from t order by a")},
    {"UserIsTheLoginInUpperCase", S("SELECT USER FROM DUAL"),
     S("select upper(session_user) \"USER\" from (SELECT 'X' AS dummy) dual")},
};

// Shares the row type with TranslateSemantics but needs its own suite, since the engine is fixed
// in the test's body and not in the row. The expectations differ in substance: 1/24 gets a cast to
// numeric because PostgreSQL divides integers to 0, and LIKE gets ESCAPE '' because a backslash is
// its default escape character. For ROWNUM < :n the limit is built from ceil(n) less 1, with a
// null or negative result raised to 0, so 10 lets 9 rows through and 2.5 lets 2.
class TranslateServerSemantics : public testing::TestWithParam<SemanticsCase> {};

TEST_P(TranslateServerSemantics, GivesTheServerText)
{
    // Without the explicit engine these rows would be translated for SQLite and fail on nearly
    // every word, since this table expects names in lower case.
    const Translation translation = Translated(GetParam().oracle, TargetEngine::PostgreSQL);
    ASSERT_EQ(translation.statements.size(), 1);
    EXPECT_EQ(translation.statements[0].text.simplified(), GetParam().engine);
}

INSTANTIATE_TEST_SUITE_P(Server, TranslateServerSemantics, testing::ValuesIn(kServerSemanticsCases),
                         [](const testing::TestParamInfo<SemanticsCase>& info) {
                             return std::string(info.param.name);
                         });

// Turns the outcome into a string the tests can compare: the message if the text was refused, an
// empty string if it was translated. Only EDatabaseError is caught, so any other exception still
// fails the test that caused it.
QString TranslationError(const QString& oracle)
{
    try {
        // The result is dropped on purpose; only whether the call throws matters here.
        Translated(oracle);
    } catch (const db::EDatabaseError& error) {
        return error.Message();
    }
    // Tests that expect success compare with this empty string, so a text refused by mistake shows
    // its message in the failure.
    return QString();
}

// Positions count characters from zero over the whole text handed in and point at the opening
// mark, not at the end where the text ran out.
TEST(TranslateErrors, UnterminatedTextIsRefusedWithItsPosition)
{
    // "select " fills positions 0 to 6, so the opening quote is at 7.
    EXPECT_EQ(TranslationError(S("select 'abc from dual")), S("Unterminated string literal at position 7"));
    // The open comment swallows the END, so the block has no end either; the comment is what has
    // to be reported, at 9, after "BEGIN p; ".
    EXPECT_EQ(TranslationError(S("BEGIN p; /* END;")), S("Unterminated block comment at position 9"));
}

// Some engines would run these as the start of a transaction instead of failing.
TEST(TranslateErrors, ABareOrMisplacedBeginIsRefused)
{
    EXPECT_EQ(TranslationError(S("BEGIN p; q;")), S("PL/SQL block at position 0 has no END"));
    // The leading blank counts, which puts BEGIN at 1. A position taken after trimming would give
    // 0.
    EXPECT_EQ(TranslationError(S(" BEGIN;")), S("PL/SQL block at position 1 has no END"));
    EXPECT_EQ(TranslationError(S("BEGIN TRANSACTION")), S("PL/SQL block at position 0 has no END"));
    // The select before it is sound, but the call throws as a whole, so the caller gets no
    // statement from this text. "select 1 from dual; " is 20 characters long, which is where begin
    // starts.
    EXPECT_EQ(TranslationError(S("select 1 from dual; begin; commit")),
              S("PL/SQL block at position 20 must be the whole statement text"));
}

// Oracle draws one value per row however often NEXTVAL is written. In a select list the translator
// keeps that by making the second use a CURRVAL, which needs the first to be evaluated earlier.
// VALUES and SET give no such order to rely on, so there the text has to be refused.
TEST(TranslateErrors, ASecondNextvalWhereTheEngineChoosesTheOrderIsRefused)
{
    // Looks only for the sequence's name, in the upper case the translator folds it to, and leaves
    // the rest of the wording free to change.
    EXPECT_TRUE(TranslationError(S("INSERT INTO t (a, b) VALUES (s.NEXTVAL, s.NEXTVAL)")).contains(S("S.NEXTVAL")));
    EXPECT_TRUE(TranslationError(S("UPDATE t SET a = s.NEXTVAL, b = s.NEXTVAL")).contains(S("S.NEXTVAL")));
    // Two different sequences do not depend on each other's order, so one draw from each is
    // accepted.
    EXPECT_EQ(TranslationError(S("INSERT INTO t (a, b) VALUES (s.NEXTVAL, r.NEXTVAL)")), QString());
}

// SQLite itself takes ? and @a as parameters and reads an unbound one as null, so a marker let
// through would run and quietly compare with null.
TEST(TranslateErrors, ForeignParameterMarkersAreRefusedNotBoundAsNull)
{
    EXPECT_EQ(TranslationError(S("select * from t where a = ?")), S("Unexpected character '?' at position 26"));
    EXPECT_EQ(TranslationError(S("select * from t where a = @a")), S("Unexpected character '@' at position 26"));
    // The same characters inside a literal, a quoted name or a comment are plain text and must not
    // be refused.
    EXPECT_EQ(TranslationError(S("select '?', \"@\" /* $ */ from t")), QString());
}

// Messages tend to end up in logs and dialogs, so a refusal of this statement may not quote the
// part it failed on.
TEST(TranslateErrors, AMalformedRoleStatementNeverShowsItsPassword)
{
    // Three ways to miss the accepted form: a word after the password, a password in single
    // quotes, and no IDENTIFIED BY. In the last one the password stands where a keyword is
    // expected, so an error that named the unexpected word would reveal it.
    for (const char* statement : {"SET ROLE ORVEK_USER IDENTIFIED BY Secret99 extra",
                                  "SET ROLE ORVEK_USER IDENTIFIED BY 'Secret99'", "SET ROLE ORVEK_USER Secret99"}) {
        const QString message = TranslationError(S(statement));
        // Needed beside the next check: an accepted statement gives an empty message, which
        // contains no password either and would pass unnoticed.
        EXPECT_FALSE(message.isEmpty()) << statement;
        EXPECT_FALSE(message.contains(S("Secret99"))) << statement;
    }
}

} // namespace

// The translation reads the caller's text in place: what it gives back must
// not change when that text is changed or freed afterwards.
TEST(Translate, TheResultOutlivesTheStatementText)
{
    // COMMIT comes back exactly as written, which makes it the case where a result could most
    // easily point into the caller's buffer instead of owning its text. The string is not const
    // because it is overwritten below.
    QString oracle = S("COMMIT");
    const Translation commit = Translated(oracle);
    QString role = S("SET ROLE ORVEK_USER IDENTIFIED BY segredo");
    // PostgreSQL is chosen because there the role and password are bound as values beside the
    // text; for SQLite they are written into the statement as literals.
    const Translation enable = Translated(role, TargetEngine::PostgreSQL);
    // The non-const data() first gives the string a buffer of its own if another QString shares
    // it. An ordinary copy in the result therefore keeps its text, and only a result that merely
    // points into these buffers would now read x's.
    for (QString* text : {&oracle, &role})
        std::fill(text->data(), text->data() + text->size(), QLatin1Char('x'));
    ASSERT_EQ(commit.statements.size(), 1);
    EXPECT_EQ(commit.statements[0].text, S("COMMIT"));
    ASSERT_EQ(enable.statements.size(), 1);
    // Fatal because both entries are indexed next. The order matches the placeholders: the role
    // for $1, the password for $2.
    ASSERT_EQ(enable.statements[0].ownValues.size(), 2);
    EXPECT_EQ(enable.statements[0].ownValues[0].second, S("ORVEK_USER"));
    // The password keeps its lower case, unlike a role name, which is folded to upper case.
    EXPECT_EQ(enable.statements[0].ownValues[1].second, S("segredo"));
}
