#include "U_Datamodule_Library.h"

#include "SuiteObjects.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/Exceptions.h"
#include "db/Format.h"
#include "db/sql/SqlText.h"
#include "ui/Application.h"
#include "ui/LangDispatcher.h"
#include "ui/data/CxLocalizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The design-time parameters of the module's own login. Where the database
// is and the secrets come from the settings, never from the code.
QStringList designTimeParams()
{
    const db::ConnectionSettings s = db::ConnectionSettings::Load();
    return {
        QStringLiteral("SERVER NAME=") + s.ServerName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + s.UserName,
        QStringLiteral("PASSWORD=") + s.Password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

} // namespace

TDataModule_Library::TDataModule_Library(db::TComponent* owner) : db::TComponent(owner)
{
    SetName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main = new ui::TsiLangDispatcher(this);
    siLangDispatcher_Main->SetName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetActiveLanguage(ui::TsiLangDispatcher::Portuguese);

    Database1 = new db::TDatabase(this);
    Database1->SetName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(suite_sql::DataBase);
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->SetParams(designTimeParams());
    Database1->AfterConnect = [this](db::TDatabase* sender) { Database1AfterConnect(sender); };

    cxLocalizer = new ui::TcxLocalizer(this);
    cxLocalizer->SetName(QStringLiteral("cxLocalizer"));
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

QString TDataModule_Library::LocalizerFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = LocalizerFilePath();
    if (!QFileInfo::exists(path))
        return; // the grids keep their built-in captions
    try {
        cxLocalizer->LoadFromFile(path);
        cxLocalizer->SetLanguage(1);
        cxLocalizer->SetActive(true);
    } catch (const std::exception& e) {
        // Reported, and the module goes on without translated grid captions.
        cxLocalizer->SetActive(false);
        ui::Application()->ShowException(e);
    }
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase* sender)
{
    auto q = CreateQuery();
    q->SetSQL(db::ConnectionSettings::Load().SuiteRoleStatement());
    q->ExecSQL();
    q->SetSQL(suite_sql::SetNlsParameters);
    q->ExecSQL();
    double company = 1;
    if (!db::TryStrToFloat(sender->ParamValue(QStringLiteral("DEFAULT COMPANY")), company))
        company = 1;
    q->SetSQL(suite_sql::SetEmpresa);
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q->ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    auto q = CreateQuery({suite_sql::SetEmpresa});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q->ExecSQL();
}
