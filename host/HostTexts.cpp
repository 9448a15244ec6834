/*
 * Holds the host's interface texts in one table, keyed by HostText with one column per language,
 * and hands them out by language number. Callers get the raw wording: "&" still marks the menu
 * shortcut and "%1" or "%2" still waits for arg(), so both must survive in every translation.
 */
#include "HostTexts.h"

#include <QHash>

namespace {

// The pointers refer to string literals, so copying a Words is cheap and nothing has to be freed.
struct Words {
    const char* portuguese;
    const char* spanish;
    const char* english;
};

const QHash<int, Words>& table()
{
    // Built once, on the first lookup, and shared from then on. A new HostText value needs a row
    // here, because the compiler does not notice a missing one.
    static const QHash<int, Words> words = {
        {int(HostText::FileMenu), {"&Arquivo", "&Archivo", "&File"}},
        {int(HostText::Exit), {"&Sair", "&Salir", "E&xit"}},
        {int(HostText::RecordsMenu), {"&Cadastros", "&Registros", "&Records"}},
        {int(HostText::ScaleModels), {"&Balança", "&Balanza", "&Scale models"}},
        {int(HostText::SearchesMenu), {"&Pesquisas", "&Búsquedas", "&Searches"}},
        {int(HostText::ColumnSearch),
         {"Pesquisa por &coluna (modelos de balança)", "Búsqueda por &columna (modelos de balanza)",
          "&Column search (scale models)"}},
        {int(HostText::WordSearch),
         {"Pesquisa por &palavra (empresas)", "Búsqueda por &palabra (empresas)", "&Word search (companies)"}},
        {int(HostText::FullWordSearch),
         {"Pesquisa por palavra, &completa (modelos de balança)",
          "Búsqueda por palabra, &completa (modelos de balanza)", "&Full word search (scale models)"}},
        {int(HostText::MultipleSelection),
         {"Seleção &múltipla (modelos de balança)", "Selección &múltiple (modelos de balanza)",
          "&Multiple selection (scale models)"}},
        {int(HostText::SingleSelection),
         {"Seleção &simples (modelos de balança)", "Selección &simple (modelos de balanza)",
          "&Single selection (scale models)"}},
        {int(HostText::LanguageMenu), {"&Idioma", "&Idioma", "&Language"}},
        {int(HostText::Welcome),
         {"<h2>Orvek</h2><p>Planejamento e chão de fábrica</p>"
          "<p>Use o menu <b>Cadastros</b> para abrir o cadastro de balanças.</p>",
          "<h2>Orvek</h2><p>Planificación y planta</p>"
          "<p>Use el menú <b>Registros</b> para abrir el registro de balanzas.</p>",
          "<h2>Orvek</h2><p>Planning and plant floor</p>"
          "<p>Use the <b>Records</b> menu to open the scale-model registration.</p>"}},
        {int(HostText::Status), {"Usuário: %1    Base: %2", "Usuario: %1    Base: %2", "User: %1    Database: %2"}},
        {int(HostText::HelpMenu), {"A&juda", "A&yuda", "&Help"}},
        {int(HostText::About), {"&Sobre o Orvek", "&Acerca de Orvek", "&About Orvek"}},
        {int(HostText::AboutText),
         {"<h3>Orvek - Gestão Industrial</h3><p>Cadastro de balanças, versão %1</p>",
          "<h3>Orvek - Gestión Industrial</h3><p>Registro de balanzas, versión %1</p>",
          "<h3>Orvek - Plant Management</h3><p>Scale-model registration, version %1</p>"}},
    };
    return words;
}

} // namespace

QString HostWord(HostText text, int language)
{
    // value() returns a Words with null pointers for a key without a row, which fromUtf8 turns
    // into an empty string.
    const Words w = table().value(int(text));
    switch (language) {
    case 2: return QString::fromUtf8(w.spanish);
    case 3: return QString::fromUtf8(w.english);
    // Any number other than 2 or 3 falls back to Portuguese. For HostText::Exit, 3 gives "E&xit",
    // while 1 and 7 both give "&Sair".
    default: return QString::fromUtf8(w.portuguese);
    }
}
