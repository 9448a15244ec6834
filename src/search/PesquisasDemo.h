#pragma once

#include <cstdint>

// The host's "Pesquisas" menu: each entry opens one of the module's lookup
// dialogs over the demo data and shows what it answered in a message.
namespace pesquisas_demo {

enum class Entry : std::uint8_t {
    ColumnSearch = 1,      // scale models, through the WordSearch parameter
    WordSearch = 2,        // companies
    FullWordSearch = 3,    // scale models, first listed by name
    MultipleSelection = 4, // scale models with the mark and activity columns
    SingleSelection = 5,   // the same without the mark column
};

// Opens the entry's dialog. Errors go to the module's error window, as from
// any event of a module window.
void Run(std::uint8_t entry);

} // namespace pesquisas_demo
