#pragma once

// The lines of --help that every tool logging in as a suite user shares:
// the standard options and where the passwords come from. A macro, so that
// each tool's help stays one string literal made at compile time.
#define ORVEK_TOOL_HELP_OPTIONS_AND_LOGIN                                                                    \
    "  --help           show this help and exit\n"                                                           \
    "  --version        show the version and exit\n"                                                         \
    "\n"                                                                                                     \
    "Environment:\n"                                                                                         \
    "  ORVEK_PASSWORD   the password of --user; without it the password is asked\n"                          \
    "                   for on the terminal\n"                                                               \
    "  ORVEK_ROLE_PASSWORD  on a server, the password of the suite's role\n"                                 \
    "                   (else ROLE PASSWORD in $XDG_CONFIG_HOME/orvek/orvek.conf)\n"
