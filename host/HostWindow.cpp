/*
 * The host's main window: its menus call functions of the loaded module, and its texts follow the
 * chosen language. The constructor creates most entries without text and lets retranslate fill
 * them, the same path a language change takes. Calls into the module go through callModule, which
 * turns exceptions into message boxes. Building the window does not touch the connection;
 * Synchronise does that, and a language change runs it again.
 */
#include "HostWindow.h"

#include "HostSession.h"
#include "db/Exceptions.h"
#include "db/Installation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

HostWindow::HostWindow(ModuleLoader& module, db::HDBIDB handle, QString databasePath, QString user, int language,
                       double company)
    : module_(module), handle_(handle), databasePath_(std::move(databasePath)), user_(std::move(user)),
      language_(language), company_(company)
{
    setWindowTitle(QStringLiteral("Orvek - Gestão Industrial"));
    setObjectName(QStringLiteral("HostWindow"));
    welcome_ = new QLabel;
    welcome_->setAlignment(Qt::AlignCenter);
    setCentralWidget(welcome_);

    fileMenu_ = menuBar()->addMenu(QString());
    QAction* exit = fileMenu_->addAction(QString(), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("actionSair"));
    // Entries listed here get their wording from retranslate; one that is left out would stay
    // blank.
    worded_.push_back({exit, HostText::Exit});

    recordsMenu_ = menuBar()->addMenu(QString());
    QAction* balanca = recordsMenu_->addAction(QString(), this, &HostWindow::OpenBalanca);
    balanca->setObjectName(QStringLiteral("actionBalanca"));
    // An entry whose function the module does not provide is greyed out, not hidden.
    balanca->setEnabled(module_.Ex_F_Balanca != nullptr);
    worded_.push_back({balanca, HostText::ScaleModels});

    searchesMenu_ = menuBar()->addMenu(QString());
    searchesMenu_->setObjectName(QStringLiteral("menuPesquisas"));
    const HostText entries[] = {HostText::ColumnSearch, HostText::WordSearch, HostText::FullWordSearch,
                                HostText::MultipleSelection, HostText::SingleSelection};
    for (int i = 0; i < 5; ++i) {
        // `i` is captured by value because the loop is over when the entry is clicked. Entries are
        // numbered from 1, so i = 0 opens search 1.
        QAction* entry = searchesMenu_->addAction(QString(), this, [this, i] { OpenPesquisa(i + 1); });
        entry->setObjectName(QStringLiteral("actionPesquisa%1").arg(i + 1));
        entry->setEnabled(module_.Ex_Pesquisas_Demo != nullptr);
        worded_.push_back({entry, entries[i]});
    }

    languageMenu_ = menuBar()->addMenu(QString());
    languages_ = new QActionGroup(this);
    const QStringList names{QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")};
    for (int i = 0; i < names.size(); ++i) {
        // The language names are fixed and not in worded_, so each stays readable to its own
        // speakers whatever language is chosen.
        QAction* a = languageMenu_->addAction(names.at(i));
        a->setCheckable(true);
        a->setChecked(i + 1 == language_);
        a->setObjectName(QStringLiteral("actionLanguage%1").arg(i + 1));
        // An action group is exclusive by default, so choosing one language unchecks the others.
        languages_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setLanguage(i + 1); });
    }
    helpMenu_ = menuBar()->addMenu(QString());
    QAction* about = helpMenu_->addAction(QString(), this, &HostWindow::showAbout);
    about->setObjectName(QStringLiteral("actionSobre"));
    worded_.push_back({about, HostText::About});

    retranslate();
    resize(720, 460);
}

void HostWindow::ShowNotice(const QString& text)
{
    auto* notice = new QLabel(text);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    statusBar()->addWidget(notice, 1);
}

// Runs one call into the module and returns whether it finished without an exception. Nothing may
// escape from here, since the menu slots run inside Qt's event loop, which does not support
// exceptions passing through it.
bool HostWindow::callModule(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        const auto* platform = dynamic_cast<const db::Exception*>(&e);
        // The platform's own exceptions carry their text as a QString; others offer only what(),
        // read as UTF-8.
        const QString text = platform ? platform->Message() : QString::fromUtf8(e.what());
        // EAbort is a deliberate, silent stop: no box appears, but the result is still false.
        if (!dynamic_cast<const db::EAbort*>(&e))
            QMessageBox::critical(this, QStringLiteral("Orvek"), text);
    } catch (...) {
        QMessageBox::critical(this, QStringLiteral("Orvek"),
                              QStringLiteral("O módulo falhou com um erro desconhecido."));
    }
    return false;
}

bool HostWindow::Synchronise()
{
    return callModule([this] {
        // The rows are written and the company set before DBSync, so the module finds both when it
        // takes over the connection. A failure in one step skips those after it.
        host_session::WriteParameterRows(handle_, databasePath_, user_, language_, company_);
        host_session::SetCurrentCompany(handle_, company_);
        module_.DBSync(nullptr, handle_, nullptr);
    });
}

void HostWindow::OpenBalanca()
{
    if (!module_.Ex_F_Balanca)
        return;
    callModule([this] { module_.Ex_F_Balanca(nullptr, 1); });
}

void HostWindow::OpenPesquisa(int entry)
{
    if (!module_.Ex_Pesquisas_Demo)
        return;
    callModule([this, entry] { module_.Ex_Pesquisas_Demo(nullptr, static_cast<std::uint8_t>(entry)); });
}

void HostWindow::setLanguage(int language)
{
    // Stored first, because both calls below read language_: one for the window's texts, the other
    // for the LANGUAGE row.
    language_ = language;
    retranslate();
    Synchronise();
}

void HostWindow::showAbout()
{
    // The menu wording serves as the box's title, where the shortcut mark would show as a plain
    // "&".
    QMessageBox::about(this, HostWord(HostText::About, language_).remove(QLatin1Char('&')),
                       HostWord(HostText::AboutText, language_).arg(db::ProductVersion()));
}

void HostWindow::retranslate()
{
    welcome_->setText(HostWord(HostText::Welcome, language_));
    fileMenu_->setTitle(HostWord(HostText::FileMenu, language_));
    recordsMenu_->setTitle(HostWord(HostText::RecordsMenu, language_));
    searchesMenu_->setTitle(HostWord(HostText::SearchesMenu, language_));
    languageMenu_->setTitle(HostWord(HostText::LanguageMenu, language_));
    helpMenu_->setTitle(HostWord(HostText::HelpMenu, language_));
    for (const auto& [action, text] : worded_)
        action->setText(HostWord(text, language_));
    // Both values go in with one arg() call, so a "%1" or "%2" inside the user name or path is not
    // replaced in turn.
    statusBar()->showMessage(HostWord(HostText::Status, language_).arg(user_, databasePath_));
}

void HostWindow::closeEvent(QCloseEvent* event) { event->accept(); }
