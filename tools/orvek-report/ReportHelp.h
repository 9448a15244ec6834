#pragma once

#include "ToolHelp.h"

// What `orvek-report --help` prints; the manual page is made from it.
inline constexpr const char* ReportHelp =
    "Usage: orvek-report --database NAME [--user NAME] --title TEXT (--output FILE.pdf | --preview |\n"
    "                    --xlsx FILE.xlsx | --csv FILE.csv) [--fit] STATEMENT\n"
    "Lists the result of one select, written in the Oracle dialect, with the list\n"
    "screens' printed listing: one column per result column, as wide as the\n"
    "column's display size, the page turning landscape when the columns need it.\n"
    "With --output it writes a PDF without a display, for scheduled listings; the\n"
    "file is written under a temporary name beside its target and renamed once\n"
    "complete. With --preview it opens the preview window, from which the listing\n"
    "can be printed or saved. An existing target that is not a regular file is\n"
    "refused.\n"
    "With --xlsx or --csv it writes the result to a spreadsheet instead, in the\n"
    "same way: one column per result column headed by its name, numbers and dates\n"
    "kept as such, in flat memory however many rows.\n"
    "\n"
    "Options:\n"
    "  --database NAME  the suite database: a file, postgresql://host[:port]/dbname\n"
    "                   or a libpq connection string\n"
    "  --user NAME      log in as this suite user\n"
    "  --title TEXT     the listing's title (a workbook's sheet name)\n"
    "  --output FILE    write the listing to this PDF file\n"
    "  --preview        open the listing in the preview window\n"
    "  --xlsx FILE      write the result to this XLSX workbook\n"
    "  --csv FILE       write the result to this CSV file (UTF-8; values separated\n"
    "                   by ';' where the system's language writes a decimal comma,\n"
    "                   by ',' otherwise)\n"
    "  --fit            print in a smaller font (down to 5 pt) so that every column\n"
    "                   fits the page; without it, columns that fit on no page are\n"
    "                   named on the standard error\n"
    ORVEK_TOOL_HELP_OPTIONS_AND_LOGIN
    "\n"
    "Exit status:\n"
    "  0 when the listing was made, 1 when the statement or the output failed,\n"
    "  2 for unusable arguments.\n";
