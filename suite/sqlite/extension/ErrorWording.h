#pragma once

#include "SqliteApi.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite::extension {

// One row of the wording table: a pattern to find in a raw message and the
// text to show the user instead.
struct WordingRule {
    std::string pattern;
    std::string wording;
};

// The wording for a raw error message: the first rule whose pattern occurs in
// it without regard to case; "{1}" in the wording becomes the name that
// follows the pattern in the message (its last dotted part, unquoted), and a
// rule whose message names nothing there is passed over. nullopt when no
// rule applies.
// A name that has a caption in `captions` is shown by its caption.
std::optional<std::string> WordingFor(std::string_view rawMessage, const std::vector<WordingRule>& rules,
                                      const std::map<std::string, std::string>& captions = {});

// ORVEK.PKG_ERRO.MENSAGEM_ERRO over the table ORVEK__MENSAGEM_ERRO.
int RegisterErrorWording(sqlite3* db);

} // namespace suite::extension
