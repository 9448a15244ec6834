#pragma once

// What `orvek-suitedb --help` prints; the manual page is made from it.
inline constexpr const char* SuiteDbHelp =
    "Usage: orvek-suitedb create FILE|postgresql://[ADMIN@]HOST[:PORT]/DBNAME [--demo]\n"
    "Creates a new suite database: a new embedded database file (an existing file\n"
    "is never touched), or the suite's schemas, tables, sequences and routines in\n"
    "an empty database of a PostgreSQL server, logged in as an administrator who\n"
    "may create roles. A database that already holds the suite is refused and\n"
    "left as it was.\n"
    "\n"
    "Options:\n"
    "  --demo           add two companies, two users and three scale models; on a\n"
    "                   server the two users become login roles of their own, with\n"
    "                   generated passwords printed once\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ORVEK_ROLE_PASSWORD  the password of the role ORVEK_USER; without it one is\n"
    "                   generated and printed once\n"
    "  PGPASSWORD       the server administrator's password (or ~/.pgpass)\n"
    "\n"
    "Exit status:\n"
    "  0 when the database was created, 1 when it could not be, 2 for unusable\n"
    "  arguments.\n";
