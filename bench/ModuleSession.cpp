#include "ModuleSession.h"

#include "DemoSuite.h"

#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "module/ModuleLifecycle.h"
#include "ui/Application.h"

ModuleSession::ModuleSession(const QString& path, const QString& login) : ModuleSession(demo_suite::OpenAs(path, login))
{
}

ModuleSession::ModuleSession(db::HDBIDB host) : host_(host)
{
    module_lifecycle::Load();
    module_lifecycle::DBSync(host_);
    ui::Application()->OnException = [this](db::TComponent*, const std::exception& e) {
        errors_ << ui::ExceptionText(e);
    };
}

ModuleSession::~ModuleSession()
{
    ui::Application()->OnException = nullptr;
    DataModule_Library->Database1->Close();
    if (db::Session().Issued(host_))
        db::Session().CloseConnection(host_);
    module_lifecycle::LibExit();
}

QStringList ModuleSession::TakeErrors()
{
    QStringList taken;
    taken.swap(errors_);
    return taken;
}
