#pragma once

#include "ToolHelp.h"

// What `orvek-sql --help` prints; the manual page is made from it.
inline constexpr const char* SqlHelp =
    "Usage: orvek-sql --database NAME [--user NAME] [--one-at-a-time] STATEMENT...\n"
    "Runs statements written in the Oracle dialect against a suite database, through\n"
    "the same engine the scale-model registration uses. A select prints a header\n"
    "and one tab-separated line per row. The statements run in one transaction,\n"
    "all or nothing; a failing statement prints its number, its first words and\n"
    "the database's message, and the program exits 1.\n"
    "\n"
    "Options:\n"
    "  --database NAME  the suite database: a file, postgresql://host[:port]/dbname\n"
    "                   or a libpq connection string\n"
    "  --user NAME      log in as this suite user; the user's rights hold for what\n"
    "                   the statements do\n"
    "  --one-at-a-time  commit each statement before the next runs\n"
    ORVEK_TOOL_HELP_OPTIONS_AND_LOGIN
    "\n"
    "Exit status:\n"
    "  0 when every statement ran, 1 when one failed, 2 for unusable arguments.\n";
