#include "ModuleLifecycle.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "errors/U_Erro.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "db/Database.h"
#include "db/Format.h"
#include "ui/Application.h"
#include "ui/LangDispatcher.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace module_lifecycle {

namespace {

bool loaded = false;

// The module-wide objects in creation order, each with the variable that
// names it: LibExit clears the variable before destroying the object.
struct ModuleObject {
    std::function<db::TComponent*()> take; // clears the variable, gives the object
};

std::vector<ModuleObject>& moduleObjects()
{
    static std::vector<ModuleObject> objects;
    return objects;
}

template <class T> void create(T*& variable)
{
    variable = new T(ui::Application());
    if constexpr (std::is_base_of_v<ui::TForm, T>)
        variable->DoCreate();
    moduleObjects().push_back({[&variable]() -> db::TComponent* {
        T* object = variable;
        variable = nullptr;
        return object;
    }});
}

void destroyAll()
{
    for (ModuleObject& o : moduleObjects())
        delete o.take();
    moduleObjects().clear();
}

int languageFrom(const QStringList& params)
{
    bool ok = false;
    const int language = db::ParamValueOf(params, QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace

void Load()
{
    if (loaded)
        return;
    ui::Application(); // the platform's start-up
    try {
        create(F_PesquisaGlobal);
        create(F_PesquisaGlobal2);
        create(F_PesquisaGlobal5);
        create(F_PesquisaGlobal5Report);
        create(F_Erro);
        create(DataModule_Library);
    } catch (...) {
        destroyAll();
        throw;
    }
    db::FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    loaded = true;
}

void DBSync(db::HDBIDB handle)
{
    ui::Application()->CreateHandle();
    ui::Application()->OnException = [](db::TComponent* sender, const std::exception& e) {
        F_Erro->Translate(sender, e);
    };
    db::TDatabase& database = *DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.SetHandle(handle);
    const QString text = LeParametrosSessao();
    database.SetHandle(nullptr);
    database.SetParams(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    database.SetHandle(handle);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(languageFrom(database.Params()));
}

void LibExit()
{
    destroyAll();
    ui::FinalizeApplication();
    loaded = false;
}

bool Loaded() { return loaded; }

} // namespace module_lifecycle
