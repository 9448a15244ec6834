/*
 * Spreads one language number to the translation components attached to a dispatcher, then tells
 * the grids. Live dispatchers are also kept in a process-wide list in creation order, which serves
 * lookup by name and decides which one is the main dispatcher.
 */
#include "LangDispatcher.h"

#include "Lang.h"
#include "ui/data/GridTexts.h"

#include <algorithm>

namespace ui {

namespace {

std::vector<TsiLangDispatcher*>& liveDispatchers()
{
    // Built on first use, so the list exists even for a dispatcher constructed during static
    // initialisation.
    static std::vector<TsiLangDispatcher*> dispatchers;
    return dispatchers;
}

} // namespace

TsiLangDispatcher::TsiLangDispatcher(db::TComponent* owner) : db::TComponent(owner)
{
    liveDispatchers().push_back(this);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    auto& live = liveDispatchers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The forms keep the texts they show now.
    for (TsiLang* lang : langs_)
        lang->dispatcher_ = nullptr;
}

QStringList TsiLangDispatcher::LangNames()
{
    // The order must follow the language constants, since a name's index plus one is its number.
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    active_ = (language >= 1 && language <= NumOfLanguages) ? language : Portuguese;
    // A form may close (and its translation component go) while the others
    // are translated.
    const std::vector<TsiLang*> following = langs_;
    // Looping over the copy keeps the iteration valid when langs_ changes. A component no longer
    // in langs_ is only compared by address, not dereferenced.
    for (TsiLang* lang : following)
        if (std::find(langs_.begin(), langs_.end(), lang) != langs_.end())
            lang->SetActiveLanguage(active_);
    // The grids' built-in texts follow the language too.
    emit GridTextsNotifier::Instance().changed();
}

QString TsiLangDispatcher::Language() const { return LangNames().value(active_ - 1); }

void TsiLangDispatcher::SetLanguage(const QString& name)
{
    // "English" has index 2 and gives 3; an unknown name gives -1, hence 0, which falls back to
    // Portuguese. Case matters here, unlike in Find.
    const int index = static_cast<int>(LangNames().indexOf(name));
    SetActiveLanguage(index + 1);
}

TsiLangDispatcher* TsiLangDispatcher::Find(const QString& name)
{
    // The oldest dispatcher that matches wins when names are equal.
    for (TsiLangDispatcher* d : liveDispatchers()) {
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0)
            return d;
        if (d->Owner() && !d->Name().isEmpty()) {
            const QString qualified = d->Owner()->Name() + QLatin1Char('.') + d->Name();
            if (qualified.compare(name, Qt::CaseInsensitive) == 0)
                return d;
        }
    }
    return nullptr;
}

TsiLangDispatcher* TsiLangDispatcher::Main()
{
    const auto& live = liveDispatchers();
    // Erasing keeps the order, so when the first dispatcher goes, the next oldest becomes the main
    // one.
    return live.empty() ? nullptr : live.front();
}

int TsiLangDispatcher::CurrentLanguage()
{
    TsiLangDispatcher* main = Main();
    return main ? main->ActiveLanguage() : Portuguese;
}

void TsiLangDispatcher::attach(TsiLang* lang)
{
    if (std::find(langs_.begin(), langs_.end(), lang) == langs_.end())
        langs_.push_back(lang);
}

void TsiLangDispatcher::detach(TsiLang* lang)
{
    langs_.erase(std::remove(langs_.begin(), langs_.end(), lang), langs_.end());
}

} // namespace ui
