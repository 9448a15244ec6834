#pragma once

#include <QString>

// The host's own words (menus, the welcome text, the status line) in the
// three languages the suite speaks: 1 Portuguese, 2 Spanish, 3 English.
enum class HostText {
    FileMenu,
    Exit,
    RecordsMenu,
    ScaleModels,
    SearchesMenu,
    ColumnSearch,
    WordSearch,
    FullWordSearch,
    MultipleSelection,
    SingleSelection,
    LanguageMenu,
    Welcome,
    Status, // %1 the user, %2 the database
    HelpMenu,
    About,
    AboutText, // %1 the version
};

QString HostWord(HostText text, int language);
