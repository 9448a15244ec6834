#pragma once

#include "db/Component.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

namespace ui {

class TsiLangDispatcher;

enum class TTextKind { Caption, Hint, String };

// One text a translation component looks after: a component's caption or
// hint, or a named string. The Portuguese text is the component's current
// one unless given.
struct TTranslatable {
    TTextKind Kind = TTextKind::String;
    db::TComponent* Component = nullptr;
    QString Id;
    std::optional<QString> Portuguese;
};

TTranslatable CaptionOf(db::TComponent* component);
TTranslatable CaptionOf(db::TComponent* component, const QString& portuguese);
TTranslatable HintOf(db::TComponent* component);
TTranslatable HintOf(db::TComponent* component, const QString& portuguese);
TTranslatable NamedString(const QString& id, const QString& portuguese);

// A form's translation component. It keeps the Portuguese texts of the
// form's translated captions, hints and named strings and shows them in the
// active language, which follows its dispatcher.
//
// Translations are looked up in the compiled translation files with the
// owner's class name as context (then any added context, for the texts a
// base screen registered) and the Portuguese text as source; a component's
// name and property ("B_Novo.Caption") or a string's name ("IDS_0") tells
// apart equal Portuguese texts that translate differently. A text with no
// translation shows in Portuguese.
class TsiLang : public db::TComponent {
public:
    explicit TsiLang(db::TComponent* owner);
    ~TsiLang() override;
    QString ClassName() const override { return QStringLiteral("TsiLang"); }

    TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }
    // Follows a dispatcher and takes its language at once.
    void SetLangDispatcher(TsiLangDispatcher* dispatcher);
    // The same, by the dispatcher's name; raises db::Exception when no such
    // dispatcher exists.
    void SetLangDispatcher(const QString& name);

    int ActiveLanguage() const { return active_; }
    // A number outside 1..3 selects Portuguese.
    void SetActiveLanguage(int language);

    void AddContext(const QString& context);
    QStringList Contexts() const;

    // Takes texts into the component's care and shows them in the active
    // language. Registering a component's text again takes its current text
    // as the new Portuguese one if code changed it since. Raises
    // db::Exception for a component that has no such text.
    void Register(std::initializer_list<TTranslatable> texts);

    // A named string in the active language; empty for an unknown name.
    QString GetText(const QString& id) const;

    // Called when a component goes, so that nothing refers to it any more.
    void ForgetComponent(db::TComponent* component);

private:
    friend class TsiLangDispatcher;
    struct Element {
        TTextKind kind;
        db::TComponent* component;
        QString id;
        QString portuguese;
        QString shown;
    };

    void registerOne(const TTranslatable& text);
    Element* find(TTextKind kind, db::TComponent* component, const QString& id);
    const Element* find(TTextKind kind, db::TComponent* component, const QString& id) const;
    QString disambiguation(const Element& element) const;
    QString textIn(const Element& element, int language) const;
    void show(Element& element);

    std::vector<Element> elements_;
    TsiLangDispatcher* dispatcher_ = nullptr;
    int active_ = 1;
    QStringList extraContexts_;
};

} // namespace ui
