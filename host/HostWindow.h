#pragma once

#include "ModuleLoader.h"
#include "db/Session.h"

#include <QMainWindow>
#include <functional>

#include "HostTexts.h"

#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;

// The suite's desktop: a menu with the scale-model registration, the
// lookup dialogs' demonstration and Exit.
// Every call into the module goes through one place that shows whatever the
// module raises and keeps the host usable.
class HostWindow : public QMainWindow {
public:
    HostWindow(ModuleLoader& module, db::HDBIDB handle, QString databasePath, QString user, int language,
               double company);

    // DBSync with fresh parameter rows; false when it failed (already shown).
    bool Synchronise();
    void OpenBalanca();
    // One of the module's lookup dialogs over the demo data (1 to 5).
    void OpenPesquisa(int entry);
    // A lasting line in the status bar (why saving is not possible, say).
    void ShowNotice(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool callModule(const std::function<void()>& call);
    void setLanguage(int language);
    void showAbout();
    // The host's own words in the language chosen.
    void retranslate();

    ModuleLoader& module_;
    db::HDBIDB handle_;
    QString databasePath_;
    QString user_;
    int language_;
    double company_;
    QActionGroup* languages_ = nullptr;
    QLabel* welcome_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recordsMenu_ = nullptr;
    QMenu* searchesMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::vector<std::pair<QAction*, HostText>> worded_;
};
