#pragma once

// What `orvek-sql --help` prints; the manual page is made from it.
inline constexpr const char* SqlHelp =
    "Usage: orvek-sql --database NAME [--user NAME] STATEMENT...\n"
    "Runs statements written in the Oracle dialect against a suite database, through\n"
    "the same engine the scale-model registration uses. A select prints a header\n"
    "and one tab-separated line per row; a failing statement prints the database's\n"
    "message and the program exits 1.\n"
    "\n"
    "Options:\n"
    "  --database NAME  the suite database: a file, postgresql://host[:port]/dbname\n"
    "                   or a libpq connection string\n"
    "  --user NAME      log in as this suite user\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ORVEK_PASSWORD   the password of --user; without it the password is asked\n"
    "                   for on the terminal\n"
    "\n"
    "Exit status:\n"
    "  0 when every statement ran, 1 when one failed, 2 for unusable arguments.\n";
