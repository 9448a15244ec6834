#pragma once

#include <cstdint>

// The module's exports, as the host calls them. The first argument of
// DBSync and Ex_F_Balanca and the third of DBSync are the host's own values;
// the module reads none of them.
extern "C" {
using DBSyncProc = void (*)(void* application, void* databaseHandle, void* screen);
using ExFBalancaProc = void (*)(void* application, std::uint8_t modal);
using LibExitProc = void (*)();
// Not one of the three: the demonstration menu's way into the module's
// lookup dialogs; `entry` picks the dialog and its demo statement.
using ExPesquisasDemoProc = void (*)(void* application, std::uint8_t entry);
}
