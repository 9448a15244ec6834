#pragma once

#include "db/Component.h"

#include <QStringList>
#include <vector>

namespace ui {

class TsiLang;

// Holds the active language of the user interface: 1 Portuguese, 2 Spanish,
// 3 English. Setting it re-translates at once every form whose translation
// component follows this dispatcher.
class TsiLangDispatcher : public db::TComponent {
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;
    static constexpr int NumOfLanguages = 3;

    explicit TsiLangDispatcher(db::TComponent* owner = nullptr);
    ~TsiLangDispatcher() override;
    QString ClassName() const override { return QStringLiteral("TsiLangDispatcher"); }

    static QStringList LangNames();
    int ActiveLanguage() const { return active_; }
    // A number outside 1..3 selects Portuguese.
    void SetActiveLanguage(int language);
    QString Language() const;
    // By name ("Portuguese", "Spanish", "English"); an unknown name selects
    // Portuguese.
    void SetLanguage(const QString& name);

    // A live dispatcher by its name, or by its owner's name and its own
    // joined with a dot; null when there is none.
    static TsiLangDispatcher* Find(const QString& name);
    // The first dispatcher created among the live ones: the module's own.
    static TsiLangDispatcher* Main();
    // The language of the main dispatcher, Portuguese when there is none.
    // Message dialogs speak it.
    static int CurrentLanguage();

private:
    friend class TsiLang;
    void attach(TsiLang* lang);
    void detach(TsiLang* lang);

    std::vector<TsiLang*> langs_;
    int active_ = Portuguese;
};

} // namespace ui
