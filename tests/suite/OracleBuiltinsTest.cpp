// Oracle's built-ins as the suite's extension gives them to SQLite: the
// results the module's statements rely on, and Oracle's errors.

#include "SuiteTestSupport.h"

#include <QDateTime>
#include <QRegularExpression>

namespace suite::test {
namespace {

// The expression is appended to "SELECT ", so it must stand alone without a table. In ErrorCases
// the second field holds the start of an error message instead of a typed value.
struct Case {
    const char* expression;
    const char* expected; // as Typed() writes it
};

// GoogleTest builds a new fixture object for each test, so each one starts with an empty database
// in memory. No demo data and no login are involved: the functions have to work on a bare
// connection.
class OracleBuiltinsTest : public ::testing::Test {
protected:
    SuiteConnection m_db{QStringLiteral(":memory:")};
};

// The prefix makes the type part of the result: TRUNC(12.75) must give an integer 12, not 12.0.
// Some rows guard fine points. 0.29 * 100 in binary is slightly below 29, so truncating that
// product would give 0.28 instead of 0.29. TO_CHAR(2.5, '9') rounds the half up and keeps a blank
// for the sign, hence " 3". 123456 doesn't fit '999', so three digits plus the sign place become
// "####". With RR, 24 is read as 2024 and 99 as 1999. SUBSTR cuts 2.9 to 2, for both start and
// length, giving "bc".
const Case ValueCases[] = {
    // NVL and NVL2 take '' for NULL, as Oracle does.
    {"NVL(NULL, 'x')", "text:x"},
    {"NVL('', 'x')", "text:x"},
    {"NVL('a', 'x')", "text:a"},
    {"NVL(0, 5)", "int:0"},
    {"NVL2(NULL, 'a', 'b')", "text:b"},
    {"NVL2(7, 'a', 'b')", "text:a"},
    {"NVL(X'', 1)", "int:1"},
    // DECODE: NULL matches NULL, numbers match by value, texts exactly.
    {"DECODE('G', 'G', 'Genérica', 'Fixa')", "text:Genérica"},
    {"DECODE('F', 'G', 'Genérica', 'Fixa')", "text:Fixa"},
    {"DECODE('g', 'G', 'Genérica', 'Fixa')", "text:Fixa"},
    {"DECODE(NULL, 'G', 'Genérica', 'Fixa')", "text:Fixa"},
    {"DECODE(NULL, NULL, 'nulo', 'outro')", "text:nulo"},
    {"DECODE(2, 1, 'um', 2, 'dois')", "text:dois"},
    {"DECODE(3, 1, 'um', 2, 'dois')", "null"},
    {"DECODE(1.0, 1, 'um')", "text:um"},
    {"DECODE('1', 1, 'um', 'outro')", "text:um"},
    // TO_DATE: lenient separators, short numbers, input that stops early.
    {"TO_DATE('01-02-2024', 'DD-MM-YYYY')", "text:2024-02-01 00:00:00"},
    {"TO_DATE('01/02/2024', 'DD-MM-YYYY')", "text:2024-02-01 00:00:00"},
    {"TO_DATE('1.2.2024', 'DD/MM/YYYY')", "text:2024-02-01 00:00:00"},
    {"TO_DATE('2024-02-01', 'YYYY-MM-DD')", "text:2024-02-01 00:00:00"},
    {"TO_DATE('29/02/2024 23:59:58', 'DD/MM/YYYY HH24:MI:SS')", "text:2024-02-29 23:59:58"},
    {"TO_DATE('15/03/2024', 'DD/MM/YYYY HH24:MI:SS')", "text:2024-03-15 00:00:00"},
    {"TO_DATE('15-mar-2024', 'DD-MON-YYYY')", "text:2024-03-15 00:00:00"},
    {"TO_DATE('05/03/24', 'DD/MM/RR')", "text:2024-03-05 00:00:00"},
    {"TO_DATE('05/03/99', 'DD/MM/RR')", "text:1999-03-05 00:00:00"},
    {"TO_DATE('07:30 PM 05/03/2024', 'HH:MI AM DD/MM/YYYY')", "text:2024-03-05 19:30:00"},
    {"TO_DATE('2024-03-15 10:11:12')", "text:2024-03-15 10:11:12"},
    {"TO_DATE('15/03/2024')", "text:2024-03-15 00:00:00"},
    {"TO_DATE(NULL, 'DD/MM/YYYY')", "null"},
    {"TO_DATE('', 'DD/MM/YYYY')", "null"},
    // TO_CHAR of dates (Portuguese names) and numbers (Oracle's layouts).
    {"TO_CHAR('2024-03-05 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", "text:05/03/2024 14:07:09"},
    {"TO_CHAR('2024-03-05 14:07:09', 'FMDD \"de\" Month \"de\" YYYY')", "text:5 de Março de 2024"},
    {"TO_CHAR('2024-03-05 14:07:09', 'HH:MI PM DY')", "text:02:07 PM TER"},
    {"TO_CHAR('2024-03-05 14:07:09')", "text:05/03/2024"},
    {"TO_CHAR(0.5)", "text:.5"},
    {"TO_CHAR(-12)", "text:-12"},
    {"TO_CHAR(-1234.5, '9,999.00')", "text:-1,234.50"},
    {"TO_CHAR(2.5, '9')", "text: 3"},
    {"TO_CHAR(5, '000')", "text: 005"},
    {"TO_CHAR(1.5, 'FM990.99')", "text:1.5"},
    {"TO_CHAR(123456, '999')", "text:####"},
    // TO_NUMBER.
    {"TO_NUMBER('12')", "int:12"},
    {"TO_NUMBER(' -1.5 ')", "real:-1.5"},
    {"TO_NUMBER('1,234.5', '9,999.9')", "real:1234.5"},
    {"TO_NUMBER('')", "null"},
    {"TO_NUMBER('1e-400')", "int:0"},
    // TRUNC of numbers, toward zero, on decimal digits, and of dates.
    {"TRUNC(12.75)", "int:12"},
    {"TRUNC(-12.75)", "int:-12"},
    {"TRUNC(12.75, 1)", "real:12.7"},
    {"TRUNC(0.29, 2)", "real:0.29"},
    {"TRUNC(1234, -2)", "int:1200"},
    {"TRUNC(9223372036854775807, -1)", "int:9223372036854775800"},
    {"TRUNC(-9223372036854775808, -1)", "int:-9223372036854775800"},
    {"TRUNC(1234, -9223372036854775808)", "int:0"},
    {"TRUNC('2024-03-15 10:11:12')", "text:2024-03-15 00:00:00"},
    {"TRUNC('2024-03-15 10:11:12', 'MM')", "text:2024-03-01 00:00:00"},
    {"TRUNC('2024-03-15 10:11:12', 'YYYY')", "text:2024-01-01 00:00:00"},
    // SUBSTR counts characters; 0 counts as 1, negatives from the end.
    {"SUBSTR('balança', 1, 3)", "text:bal"},
    {"SUBSTR('balança', 0, 3)", "text:bal"},
    {"SUBSTR('balança', -2)", "text:ça"},
    {"SUBSTR('balança', 6)", "text:ça"},
    {"SUBSTR('abcdef', 2.9, 2.9)", "text:bc"},
    {"SUBSTR('abc', 4)", "null"},
    {"SUBSTR('abc', -5)", "null"},
    {"SUBSTR('abc', 2, 0)", "null"},
    {"SUBSTR(NULL, 1)", "null"},
    // UPPER and LOWER convert accented letters too.
    {"UPPER('Frigorífico São João')", "text:FRIGORÍFICO SÃO JOÃO"},
    {"UPPER('ação ñ ü ÿ ł ő ž')", "text:AÇÃO Ñ Ü Ÿ Ł Ő Ž"},
    {"LOWER('AÇÃO ÉÈÊ Ł Ž')", "text:ação éèê ł ž"},
    {"UPPER(12)", "text:12"},
    {"UPPER(NULL)", "null"},
    // Bad input passes without harm: a width beyond VARCHAR2's is cut to
    // it, a byte that is no UTF-8 counts as one character.
    {"LENGTH(LPAD('x', 1000000000))", "int:4000"},
    {"INSTR(CAST(X'41FF42' AS TEXT), 'B')", "int:3"},
    // The rows a ROWNUM condition lets through, never a negative limit.
    {"ORVEK_ROWNUM_LIMIT(2.5, '<')", "int:2"},
    {"ORVEK_ROWNUM_LIMIT(2.5, '<=')", "int:2"},
    {"ORVEK_ROWNUM_LIMIT(-5, '<=')", "int:0"},
    {"ORVEK_ROWNUM_LIMIT(NULL, '<=')", "int:0"},
    // Integers that overflow go on as NUMBER does, not wrapped around.
    {"ORVEK_ADD(9223372036854775807, 1) > 9223372036854775807", "int:1"},
};

// Checks type and value together through Typed(), since code that reads a result may depend on
// either.
TEST_F(OracleBuiltinsTest, GiveOracleResults)
{
    // The expressions hold accented text, so they are decoded as UTF-8, and the result is turned
    // back to UTF-8 bytes for the comparison.
    for (const Case& c : ValueCases)
        EXPECT_EQ(Typed(m_db.Value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression))).toStdString(),
                  c.expected)
            << c.expression;
}

// Some rows give the whole message and others just the code, which leaves the rest of the text
// free. Neighbouring rows mark where one error gives way to another: day 32 exists in no month and
// gives ORA-01847, while 31 is a possible day but not in February, so it gives ORA-01839. 9e125
// twice makes 1.8e126, beyond what NUMBER holds. TO_NUMBER('1e400') overflows, whereas '1e-400'
// among the values above simply becomes 0. Truncating 0001-01-01 to its week would land before
// year 1.
const Case ErrorCases[] = {
    {"TO_DATE('13/01/2024', 'MM/DD/YYYY')", "ORA-01843: not a valid month"},
    {"TO_DATE('15-xyz-2024', 'DD-MON-YYYY')", "ORA-01843: not a valid month"},
    {"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847: day of month must be between 1 and last day of month"},
    {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
    {"TO_DATE('29/02/2023', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
    {"TO_DATE('ab/01/2024', 'DD/MM/YYYY')",
     "ORA-01858: a non-numeric character was found where a numeric was expected"},
    {"TO_DATE('01/01/2024 10', 'DD/MM/YYYY')",
     "ORA-01830: date format picture ends before converting entire input string"},
    {"TO_DATE('25:00', 'HH24:MI')", "ORA-01850: hour must be between 0 and 23"},
    {"TO_DATE('10:60', 'HH24:MI')", "ORA-01851: minutes must be between 0 and 59"},
    {"TO_DATE('01/01/0000', 'DD/MM/YYYY')", "ORA-01841"},
    {"TO_DATE('01/01/2024', 'DD/XX/YYYY')", "ORA-01821: date format not recognized"},
    {"TO_DATE('   ', 'DD/MM/YYYY')", "ORA-01840"},
    {"TO_NUMBER('12a')", "ORA-01722: invalid number"},
    {"TRUNC('abc')", "ORA-01722: invalid number"},
    {"TRUNC('2024-03-15 10:11:12', 'XX')", "ORA-01899"},
    {"TO_CHAR(5, '9X9')", "ORA-01481: invalid number format model"},
    {"TO_CHAR('texto', '999')", "ORA-01722: invalid number"},
    {"DECODE(1, 2)", "ORA-00938"},
    {"TO_NUMBER('1e400')", "ORA-01426: numeric overflow"},
    {"TO_DATE('2024 2024', 'YYYY RRRR')", "ORA-01812: year may only be specified once"},
    {"TRUNC('0001-01-01 00:00:00', 'D')", "ORA-01841"},
    {"ORVEK_ADD(9e125, 9e125)", "ORA-01426: numeric overflow"},
    {"ORVEK_DIVIDE(1, 0.0)", "ORA-01476: divisor is equal to zero"},
    {"ORVEK_SUBTRACT(5, '2026-01-01 00:00:00')", "ORA-00932"},
    {"ADD_MONTHS(5, 1)", "ORA-00932"},
    {"ADD_MONTHS('2026-01-01 00:00:00', 1e30)", "ORA-01841"},
    {"ORVEK_SUBTRACT('0001-01-01 00:00:00', 1)", "ORA-01841"},
    {"GREATEST()", "ORA-00938"},
};

// The codes matter as much as the failure, because messages are recognized by their text.
TEST_F(OracleBuiltinsTest, FailWithOracleErrors)
{
    // The message is cut to the length of the expected text, so a row tests just its beginning.
    // strlen counts bytes and left() counts characters, which agree only while the expected texts
    // are plain ASCII; keep them so. An expression that succeeds gives an empty error and fails
    // the comparison.
    for (const Case& c : ErrorCases)
        EXPECT_EQ(m_db.Error(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression))
                      .left(static_cast<int>(strlen(c.expected)))
                      .toStdString(),
                  c.expected)
            << c.expression;
}

TEST_F(OracleBuiltinsTest, SysdateIsTheLocalClockToTheSecond)
{
    // Oracle's SYSDATE has no fraction of a second, and the suite keeps dates as text, so the form
    // matters as much as the moment.
    const QString sysdate = m_db.Value(QStringLiteral("SELECT ORVEK_SYSDATE()")).toString();
    // ASSERT, because a text in another form would not parse and the difference below would mean
    // nothing.
    ASSERT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")).match(sysdate).hasMatch())
        << sysdate.toStdString();
    // Read as local time, since the text names no zone. A clock in UTC would therefore be off by
    // the machine's whole offset.
    const QDateTime read = QDateTime::fromString(sysdate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The engine's clock is read before Qt's, so a little time passes between them. Five seconds
    // leaves room for a slow machine yet still catches a wrong zone. The absolute value covers a
    // difference in either direction.
    EXPECT_LE(qAbs(read.secsTo(QDateTime::currentDateTime())), 5);
}

// The input has a one-digit day, month and hour and no seconds, so the round trip also shows the
// padding and the seconds filled in as 00.
TEST_F(OracleBuiltinsTest, DateParsedByToDateSortsAndFormatsBack)
{
    // What TO_DATE gives is what DATE columns store, so TO_CHAR reads it back.
    EXPECT_EQ(m_db.Value(QStringLiteral(
                             "SELECT TO_CHAR(TO_DATE('7/8/2023 9:05', 'DD/MM/YYYY HH24:MI'), 'DD/MM/YYYY HH24:MI:SS')"))
                  .toString(),
              QStringLiteral("07/08/2023 09:05:00"));
    // Dates are compared as plain text, which works because they are stored year first:
    // "2023-12-31 00:00:00" sorts before "2024-01-01 00:00:00". Kept day first, "31/12/2023" would
    // sort after "01/01/2024" and the comparison would give 0.
    EXPECT_EQ(
        m_db.Value(QStringLiteral("SELECT TO_DATE('31/12/2023', 'DD/MM/YYYY') < TO_DATE('01/01/2024', 'DD/MM/YYYY')"))
            .toInt(),
        1);
}

} // namespace
} // namespace suite::test
