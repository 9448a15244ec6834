#pragma once

#include "ModuleExports.h"

#include <QString>

// Loads the module with the dynamic loader and finds its exports. Calls go
// through Call(), which turns any exception out of an export into a message
// for the user.
class ModuleLoader {
public:
    ~ModuleLoader();

    // Raises std::runtime_error with the loader's message on failure.
    void Load(const QString& path);
    void Unload();
    bool Loaded() const { return library_ != nullptr; }

    DBSyncProc DBSync = nullptr;
    ExFBalancaProc Ex_F_Balanca = nullptr;
    LibExitProc LibExit = nullptr;
    ExPesquisasDemoProc Ex_Pesquisas_Demo = nullptr;

private:
    void* library_ = nullptr;
};
