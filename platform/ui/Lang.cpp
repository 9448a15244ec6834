/*
 * Keeps a list of registered texts, each with its Portuguese source and the wording last shown,
 * and rewrites them whenever the language changes. Registering finds or adds the element, settles
 * its source text and shows it; a language change, set directly or by the dispatcher, runs the
 * same show step over the whole list. Elements and dispatcher are linked by raw pointers, so a
 * component has to be forgotten before it dies, and a dispatcher and its followers unlink each
 * other on destruction.
 */
#include "Lang.h"

#include "Control.h"
#include "LangDispatcher.h"
#include "MenuItem.h"
#include "TranslationCatalog.h"

#include "db/Exceptions.h"

#include <algorithm>

namespace ui {

namespace {

// The types accepted here must match those handled by readText and writeText, which silently do
// nothing useful for other components.
bool holdsTexts(const db::TComponent* component)
{
    return dynamic_cast<const TControl*>(component) || dynamic_cast<const TMenuItem*>(component);
}

QString readText(const db::TComponent* component, TTextKind kind)
{
    const bool caption = kind == TTextKind::Caption;
    if (auto* control = dynamic_cast<const TControl*>(component))
        return caption ? control->Caption() : control->Hint();
    if (auto* item = dynamic_cast<const TMenuItem*>(component))
        return caption ? item->Caption() : item->Hint();
    return QString();
}

void writeText(db::TComponent* component, TTextKind kind, const QString& text)
{
    const bool caption = kind == TTextKind::Caption;
    if (auto* control = dynamic_cast<TControl*>(component))
        caption ? control->SetCaption(text) : control->SetHint(text);
    else if (auto* item = dynamic_cast<TMenuItem*>(component))
        caption ? item->SetCaption(text) : item->SetHint(text);
}

int validLanguage(int language)
{
    return (language >= 1 && language <= TsiLangDispatcher::NumOfLanguages) ? language : TsiLangDispatcher::Portuguese;
}

} // namespace

TTranslatable CaptionOf(db::TComponent* component) { return {TTextKind::Caption, component, QString(), std::nullopt}; }

TTranslatable CaptionOf(db::TComponent* component, const QString& portuguese)
{
    return {TTextKind::Caption, component, QString(), portuguese};
}

TTranslatable HintOf(db::TComponent* component) { return {TTextKind::Hint, component, QString(), std::nullopt}; }

TTranslatable HintOf(db::TComponent* component, const QString& portuguese)
{
    return {TTextKind::Hint, component, QString(), portuguese};
}

TTranslatable NamedString(const QString& id, const QString& portuguese)
{
    return {TTextKind::String, nullptr, id, portuguese};
}

TsiLang::TsiLang(db::TComponent* owner) : db::TComponent(owner) {}

TsiLang::~TsiLang()
{
    // The dispatcher keeps a raw pointer to this object, so it must drop it now. If the dispatcher
    // went first, it has already set dispatcher_ to null.
    if (dispatcher_)
        dispatcher_->detach(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher)
{
    // Leaving the old dispatcher first keeps this object in one list at a time. Passing null just
    // unlinks, and the current language stays.
    if (dispatcher_)
        dispatcher_->detach(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->attach(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::SetLangDispatcher(const QString& name)
{
    TsiLangDispatcher* dispatcher = TsiLangDispatcher::Find(name);
    if (!dispatcher)
        throw db::Exception(QStringLiteral("Language dispatcher '%1' does not exist").arg(name));
    SetLangDispatcher(dispatcher);
}

void TsiLang::SetActiveLanguage(int language)
{
    active_ = validLanguage(language);
    for (Element& element : elements_)
        show(element);
}

// Texts already shown are not looked up again here; a new context takes effect from the next
// registration or language change.
void TsiLang::AddContext(const QString& context)
{
    if (!extraContexts_.contains(context))
        extraContexts_.append(context);
}

QStringList TsiLang::Contexts() const
{
    QStringList contexts;
    if (Owner())
        contexts.append(Owner()->ClassName());
    for (const QString& extra : extraContexts_)
        if (!contexts.contains(extra))
            contexts.append(extra);
    return contexts;
}

void TsiLang::Register(std::initializer_list<TTranslatable> texts)
{
    // Texts are handled in order, so when one raises, those before it stay registered and shown.
    for (const TTranslatable& text : texts)
        registerOne(text);
}

void TsiLang::registerOne(const TTranslatable& text)
{
    if (text.Kind == TTextKind::String) {
        if (text.Id.isEmpty())
            throw db::Exception(QStringLiteral("A translated string needs a name"));
    } else if (!text.Component || !holdsTexts(text.Component)) {
        throw db::Exception(QStringLiteral("Component '%1' has no caption or hint to translate")
                                .arg(text.Component ? text.Component->Name() : QString()));
    }

    Element* element = find(text.Kind, text.Component, text.Id);
    if (!element) {
        elements_.push_back({text.Kind, text.Component, text.Id, QString(), QString()});
        // Taken after push_back, which may reallocate the vector and invalidate earlier pointers
        // into it.
        element = &elements_.back();
        // The argument of value_or is evaluated even when a source text was given. For a named
        // string the component is null, both casts in readText fail and it returns an empty
        // string.
        element->portuguese = text.Portuguese.value_or(readText(text.Component, text.Kind));
    } else if (text.Portuguese) {
        element->portuguese = *text.Portuguese;
    } else if (const QString current = readText(text.Component, text.Kind); current != element->shown) {
        element->portuguese = current; // code changed the text since it was last shown
    }
    show(*element);
}

TsiLang::Element* TsiLang::find(TTextKind kind, db::TComponent* component, const QString& id)
{
    // An element is identified by kind plus name for strings, and by kind plus component
    // otherwise, so a component's caption and hint are separate elements.
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const Element& e) {
        return e.kind == kind && (kind == TTextKind::String ? e.id == id : e.component == component);
    });
    return it == elements_.end() ? nullptr : &*it;
}

const TsiLang::Element* TsiLang::find(TTextKind kind, db::TComponent* component, const QString& id) const
{
    return const_cast<TsiLang*>(this)->find(kind, component, id);
}

QString TsiLang::GetText(const QString& id) const
{
    const Element* element = find(TTextKind::String, nullptr, id);
    // Translates afresh instead of returning the stored shown text, so contexts added since
    // registration count.
    return element ? textIn(*element, active_) : QString();
}

void TsiLang::ForgetComponent(db::TComponent* component)
{
    // Removes the component's caption and hint together. Named strings hold a null component, so
    // they stay when a real one goes.
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [component](const Element& e) { return e.component == component; }),
                    elements_.end());
}

QString TsiLang::disambiguation(const Element& element) const
{
    // The component's name is read at each lookup, so renaming a component changes the key its
    // translations are found under.
    switch (element.kind) {
    case TTextKind::Caption: return element.component->Name() + QStringLiteral(".Caption");
    case TTextKind::Hint: return element.component->Name() + QStringLiteral(".Hint");
    case TTextKind::String: break;
    }
    return element.id;
}

QString TsiLang::textIn(const Element& element, int language) const
{
    if (language == TsiLangDispatcher::Portuguese)
        return element.portuguese;
    const QString translated =
        TTranslationCatalog::Instance().Translate(language, Contexts(), element.portuguese, disambiguation(element));
    return translated.isEmpty() ? element.portuguese : translated;
}

void TsiLang::show(Element& element)
{
    // Remembers the exact wording for registerOne to compare with later. A caption or hint that
    // code changed without registering it again is overwritten here at the next language change.
    element.shown = textIn(element, active_);
    if (element.kind != TTextKind::String)
        writeText(element.component, element.kind, element.shown);
}

} // namespace ui
