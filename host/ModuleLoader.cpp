#include "ModuleLoader.h"

#include <QFile>
#include <dlfcn.h>
#include <stdexcept>

ModuleLoader::~ModuleLoader() { Unload(); }

void ModuleLoader::Load(const QString& path)
{
    Unload();
    dlerror();
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("O módulo não pôde ser carregado: ") + dlerror());
    auto find = [library](const char* name) {
        void* symbol = dlsym(library, name);
        if (!symbol)
            throw std::runtime_error(std::string("O módulo não exporta ") + name);
        return symbol;
    };
    try {
        DBSync = reinterpret_cast<DBSyncProc>(find("DBSync"));
        // The registration's export is optional: a module without it still
        // binds and releases, and the host offers no registration.
        Ex_F_Balanca = reinterpret_cast<ExFBalancaProc>(dlsym(library, "Ex_F_Balanca"));
        LibExit = reinterpret_cast<LibExitProc>(find("LibExit"));
        // The lookup dialogs' demonstration is optional too.
        Ex_Pesquisas_Demo = reinterpret_cast<ExPesquisasDemoProc>(dlsym(library, "Ex_Pesquisas_Demo"));
    } catch (...) {
        dlclose(library);
        DBSync = nullptr;
        Ex_F_Balanca = nullptr;
        LibExit = nullptr;
        Ex_Pesquisas_Demo = nullptr;
        throw;
    }
    library_ = library;
}

void ModuleLoader::Unload()
{
    if (!library_)
        return;
    dlclose(library_);
    library_ = nullptr;
    DBSync = nullptr;
    Ex_F_Balanca = nullptr;
    LibExit = nullptr;
    Ex_Pesquisas_Demo = nullptr;
}
