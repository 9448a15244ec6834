// Creating a suite database: refusals, the role password, the demo set.

#include "SuiteTestSupport.h"

#include "admin/PasswordHash.h"
#include "admin/SuiteDatabaseError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace suite::test {
namespace {

// Sets or clears an environment variable for one test and puts it back.
class EnvironmentVariable {
public:
    // A null value clears the variable, while an empty one that is not null sets it to nothing.
    // The old state is read in the initialisers, before the body changes it.
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Runs on every way out of a test, a failed ASSERT or an exception included, so the change
    // does not reach later tests.
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    // Tells a variable that was set but empty from one that was not set, which the old value alone
    // does not make plain.
    bool m_had;
    QByteArray m_old;
};

QStringList FilesIn(const QTemporaryDir& folder)
{
    // Hidden files are asked for because QDir otherwise leaves them out, and a leftover working
    // file could go unnoticed.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(CreateSuiteDatabaseTest, RefusesAnExistingFileAndLeavesItAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("suite.db"));
    {
        // The inner block closes the file, so its content is written out before the creation is
        // tried.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("not a database");
    }
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
    try {
        CreateSuiteDatabase(path);
        FAIL() << "an existing file was accepted";
    } catch (const SuiteDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("already exists"))) << error.what();
    }
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("not a database"));
    // The refusal must leave no second file next to the existing one.
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("suite.db")});
}

TEST(CreateSuiteDatabaseTest, RefusesAMissingFolder)
{
    QTemporaryDir folder;
    EXPECT_THROW(CreateSuiteDatabase(folder.filePath(QStringLiteral("missing/suite.db"))), SuiteDatabaseError);
    EXPECT_TRUE(FilesIn(folder).isEmpty());
}

TEST(CreateSuiteDatabaseTest, GeneratesTheRolePasswordWhenNoneIsGiven)
{
    // The null value clears the variable, as a password set in the surrounding environment would
    // turn generation off. The object needs a name: an unnamed one would be destroyed at the end
    // of this statement, before the database is created.
    const EnvironmentVariable unset("ORVEK_ROLE_PASSWORD", QByteArray());
    QTemporaryDir folder;
    const CreatedSuiteDatabase created = CreateSuiteDatabase(folder.filePath(QStringLiteral("suite.db")));
    EXPECT_TRUE(created.RolePasswordGenerated);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(created.RolePassword).hasMatch());
    EXPECT_TRUE(created.DemoUsers.isEmpty());
    // Only the finished database is left, and only its owner may read it.
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("suite.db")});
    EXPECT_FALSE(QFile::permissions(created.Path) & (QFile::ReadGroup | QFile::ReadOther));

    SuiteConnection db(created.Path);
    // An empty text from Error is taken as success. The generated password must open the role, not
    // merely have the right form.
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', ?1)"), {created.RolePassword}), QString());
    EXPECT_EQ(db.Value(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP__BALANCA")).toInt(), 0);
    // Without demo rows the sequence starts at 1; the demo set has to move it past its own rows.
    EXPECT_EQ(db.Value(QStringLiteral("SELECT ORVEK_NEXTVAL('ORVEK_PCP.SQ_BALANCA')")).toInt(), 1);
}

TEST(CreateSuiteDatabaseTest, TakesTheRolePasswordFromTheEnvironment)
{
    const EnvironmentVariable set("ORVEK_ROLE_PASSWORD", "FROMTHEENVIRONMENT2024");
    QTemporaryDir folder;
    const CreatedSuiteDatabase created = CreateSuiteDatabase(folder.filePath(QStringLiteral("suite.db")));
    EXPECT_FALSE(created.RolePasswordGenerated);
    SuiteConnection db(created.Path);
    EXPECT_EQ(db.Error(QStringLiteral("SELECT ORVEK_SET_ROLE('ORVEK_USER', 'FROMTHEENVIRONMENT2024')")), QString());
    // The role keeps only a hash of it.
    EXPECT_FALSE(db.Value(QStringLiteral("SELECT SENHA_HASH FROM ORVEK__ROLE"))
                     .toString()
                     .contains(QStringLiteral("FROMTHEENVIRONMENT")));
}

using DemoSetTest = DemoDatabaseTest;

TEST_F(DemoSetTest, HasTwoCompaniesTheFirstWithABitmapLogo)
{
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT UPPER(RAZAO_SOCIAL) FROM ORVEK_FIS__EMPRESA WHERE CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("FRIGORÍFICO MODELO LTDA"));
    const QByteArray logo =
        m_db->Value(QStringLiteral("SELECT LOGOTIPO FROM ORVEK_FIS__EMPRESA WHERE CODIGO_EMPRESA = 1")).toByteArray();
    // A bitmap's file header and the common info header take 14 + 40 = 54 bytes, so a picture
    // needs more. The check is fatal because the bytes read below must exist.
    ASSERT_GT(logo.size(), 54);
    EXPECT_TRUE(logo.startsWith("BM"));
    // The size is stored lowest byte first: 0x36, 0x10, 0x00 give 54 + 16 * 256 = 4150. The cast
    // to quint8 comes first because a signed char above 127 would otherwise widen to a huge
    // number. The three bytes read cover sizes below 16 MB.
    const auto declaredSize = static_cast<quint32>(static_cast<quint8>(logo[2])) |
                              static_cast<quint32>(static_cast<quint8>(logo[3])) << 8 |
                              static_cast<quint32>(static_cast<quint8>(logo[4])) << 16;
    EXPECT_EQ(declaredSize, static_cast<quint32>(logo.size()));
    EXPECT_TRUE(
        m_db->Value(QStringLiteral("SELECT LOGOTIPO FROM ORVEK_FIS__EMPRESA WHERE CODIGO_EMPRESA = 2")).isNull());
}

TEST_F(DemoSetTest, HasAFullAndALimitedUserWhosePasswordsWork)
{
    const QList<SuiteUser>& users = SharedDemoDatabase().DemoUsers;
    // Fatal, since both users are accessed by index further down.
    ASSERT_EQ(users.size(), 2);
    for (const SuiteUser& user : users) {
        // Each user gets a new session, so nothing from the previous login can affect the result.
        const auto session = Connect();
        EXPECT_EQ(session->Error(QStringLiteral("SELECT ORVEK_LOGIN(?1, ?2)"), {user.Login.toLower(), user.Password}),
                  QString())
            << user.Login.toStdString();
        EXPECT_EQ(session->Value(QStringLiteral("SELECT ORVEK__PKG_ORVEK__GET_NO_UPDATE()")).toBool(), user.NoUpdate);
    }
    // The order of the list matters: the full user comes first, then the one who may insert but
    // neither update nor delete.
    EXPECT_FALSE(users[0].NoInsert || users[0].NoUpdate || users[0].NoDelete);
    EXPECT_TRUE(!users[1].NoInsert && users[1].NoUpdate && users[1].NoDelete);
    EXPECT_NE(users[0].Password, users[1].Password);
}

TEST_F(DemoSetTest, HasOneScaleModelPerProtocolAndTheSequenceAfterThem)
{
    // The inner query sorts the rows before they are joined. A second model for protocol 1 would
    // show as 0,1,1,2.
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT group_concat(PROTOCOLO_CAPTURA_PESO, ',') FROM "
                                         "(SELECT * FROM ORVEK_PCP__BALANCA ORDER BY PROTOCOLO_CAPTURA_PESO)"))
                  .toString(),
              QStringLiteral("0,1,2"));
    // Each comparison yields 1 or 0, so the closing 11 means that both numbers are above zero. The
    // parentheses are needed because || binds tighter than >.
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT NOME_MODELO_BALANCA || ' ' || ROTINA || FORMA_ENVIO_PESO || ' ' || "
                                         "(POSICAO_INICIO_SEQ_PESAGEM > 0) || (TAMANHO_SEQ_PESAGEM > 0) "
                                         "FROM ORVEK_PCP__BALANCA WHERE PROTOCOLO_CAPTURA_PESO = 2"))
                  .toString(),
              QStringLiteral("TRU-TEST XR5000 G1 11"));
    // The next number must lie just past the demo rows; a sequence still at its start could hand
    // out an ID already in use.
    EXPECT_EQ(m_db->Value(QStringLiteral("SELECT ORVEK_NEXTVAL('ORVEK_PCP.SQ_BALANCA') FROM DUAL")).toInt(),
              m_db->Value(QStringLiteral("SELECT MAX(ID_BALANCA) + 1 FROM ORVEK_PCP__BALANCA")).toInt());
}

TEST(PasswordHashTest, IsSaltedAndVerifiesOnlyTheSamePassword)
{
    const QString first = HashPassword(QStringLiteral("senha çá"));
    // The salt makes two hashes of one password differ, so a stored hash can be checked only
    // through VerifyPassword, not by comparing texts.
    EXPECT_NE(first, HashPassword(QStringLiteral("senha çá")));
    EXPECT_TRUE(VerifyPassword(first, QStringLiteral("senha çá")));
    EXPECT_FALSE(VerifyPassword(first, QStringLiteral("senha ca")));
    // A text that is no hash counts as a mismatch and raises no exception.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("not a hash"), QStringLiteral("senha çá")));
}

} // namespace
} // namespace suite::test
