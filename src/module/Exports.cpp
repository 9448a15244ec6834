// The module's three entry points, the only symbols it exports. Errors are
// not caught here: they reach the host as exceptions.

#include "ModuleLifecycle.h"
#include "scale/U_Balanca.h"
#include "search/PesquisasDemo.h"

#include <cstdint>

#define ORVEK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The load sequence runs once, when the host loads the library. A failure
// cannot stop the loader from here, so it is kept and raised by every entry
// point instead, and the module stays inert.
struct LoadAtStartUp {
    LoadAtStartUp()
    {
        try {
            module_lifecycle::Load();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
    }
    std::string failure;
};

LoadAtStartUp& startUp()
{
    static LoadAtStartUp instance;
    return instance;
}

[[maybe_unused]] const bool loadedWithTheLibrary = (startUp(), true);

void requireLoaded()
{
    if (!module_lifecycle::Loaded())
        throw std::runtime_error("O módulo não foi iniciado: " +
                                 (startUp().failure.empty() ? std::string("já liberado") : startUp().failure));
}

} // namespace

ORVEK_EXPORT void DBSync(void* /*application*/, void* databaseHandle, void* /*screen*/)
{
    requireLoaded();
    module_lifecycle::DBSync(static_cast<db::HDBIDB>(databaseHandle));
}

ORVEK_EXPORT void Ex_F_Balanca(void* /*application*/, std::uint8_t modal)
{
    requireLoaded();
    Ex_F_Balanca_Run(modal != 0);
}

// Only the host's demonstration menu calls this: the lookup dialogs belong
// to the screen framework and no screen of the module opens them, so
// without it nobody could try them in the running module. Which dialog, and
// over which demo statement, is told by `entry` (see PesquisasDemo.h).
ORVEK_EXPORT void Ex_Pesquisas_Demo(void* /*application*/, std::uint8_t entry)
{
    requireLoaded();
    pesquisas_demo::Run(entry);
}

ORVEK_EXPORT void LibExit()
{
    requireLoaded();
    module_lifecycle::LibExit();
}
