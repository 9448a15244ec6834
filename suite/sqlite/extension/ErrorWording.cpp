#include "ErrorWording.h"

#include "FunctionRegistry.h"
#include "SqlStatement.h"
#include "SqlValues.h"
#include "Utf8Text.h"

#include <cctype>

namespace suite::extension {
namespace {

constexpr std::string_view NamePlaceholder = "{1}";

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '.' || c == '"';
}

// The name right after `from`: SQLite writes TABLE.COLUMN, Oracle
// "SCHEMA"."TABLE"."COLUMN", sometimes in parentheses; the user needs the
// column only.
std::string NameAfter(std::string_view text, std::size_t from)
{
    while (from < text.size() && (text[from] == ' ' || text[from] == '('))
        ++from;
    std::size_t end = from;
    while (end < text.size() && IsNameCharacter(text[end]))
        ++end;
    std::string name(text.substr(from, end - from));
    std::erase(name, '"');
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    const auto lastDot = name.rfind('.');
    return lastDot == std::string::npos ? name : name.substr(lastDot + 1);
}

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::vector<WordingRule> LoadRules(sqlite3* db)
{
    std::vector<WordingRule> rules;
    SqlStatement statement(db, "SELECT PADRAO, MENSAGEM FROM ORVEK__MENSAGEM_ERRO ORDER BY ORDEM");
    while (statement.Step())
        if (!statement.ColumnIsNull(0) && !statement.ColumnIsNull(1))
            rules.push_back({statement.ColumnText(0), statement.ColumnText(1)});
    return rules;
}

std::map<std::string, std::string> LoadCaptions(sqlite3* db)
{
    std::map<std::string, std::string> captions;
    SqlStatement statement(db, "SELECT COLUNA, LEGENDA FROM ORVEK__LEGENDA_COLUNA");
    while (statement.Step())
        if (!statement.ColumnIsNull(0) && !statement.ColumnIsNull(1))
            captions[UpperText(statement.ColumnText(0))] = statement.ColumnText(1);
    return captions;
}

void MensagemErro(sqlite3_context* context, int, sqlite3_value** arguments)
{
    RunGuarded(context, [&] {
        const std::optional<std::string> raw = TextArgument(arguments[0]);
        if (!raw) {
            sqlite3_result_null(context);
            return;
        }
        // The error window depends on this answer, so a table that cannot be
        // read leaves the raw message rather than a second error.
        std::vector<WordingRule> rules;
        std::map<std::string, std::string> captions;
        try {
            rules = LoadRules(sqlite3_context_db_handle(context));
            captions = LoadCaptions(sqlite3_context_db_handle(context));
        } catch (const FunctionError&) {
        }
        ResultText(context, WordingFor(*raw, rules, captions).value_or(*raw));
    });
}

} // namespace

std::optional<std::string> WordingFor(std::string_view rawMessage, const std::vector<WordingRule>& rules,
                                      const std::map<std::string, std::string>& captions)
{
    // Names are taken from the folded text too, so a match position never
    // needs mapping back to the raw one; column names are upper case anyway.
    const std::string folded = UpperText(rawMessage);
    for (const WordingRule& rule : rules) {
        const std::string pattern = UpperText(rule.pattern);
        const auto at = folded.find(pattern);
        if (pattern.empty() || at == std::string::npos)
            continue;
        if (rule.wording.find(NamePlaceholder) == std::string::npos)
            return rule.wording;
        const std::string name = NameAfter(folded, at + pattern.size());
        if (name.empty())
            continue;
        const auto caption = captions.find(name);
        return ReplaceAll(rule.wording, NamePlaceholder, caption != captions.end() ? caption->second : name);
    }
    return std::nullopt;
}

int RegisterErrorWording(sqlite3* db)
{
    return RegisterFunctions(db, {{"ORVEK__PKG_ERRO__MENSAGEM_ERRO", 1, FunctionKind::Reading, MensagemErro}}, nullptr);
}

} // namespace suite::extension
