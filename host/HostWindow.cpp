#include "HostWindow.h"

#include "HostSession.h"
#include "db/Exceptions.h"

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
    auto* welcome = new QLabel(QStringLiteral("<h2>Orvek</h2><p>Planejamento e chão de fábrica</p>"
                                              "<p>Use o menu <b>Cadastros</b> para abrir o cadastro de balanças.</p>"));
    welcome->setAlignment(Qt::AlignCenter);
    setCentralWidget(welcome);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* exit = file->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("actionSair"));

    QMenu* records = menuBar()->addMenu(QStringLiteral("&Cadastros"));
    QAction* balanca = records->addAction(QStringLiteral("&Balança"), this, &HostWindow::OpenBalanca);
    balanca->setObjectName(QStringLiteral("actionBalanca"));
    balanca->setEnabled(module_.Ex_F_Balanca != nullptr);

    QMenu* searches = menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    searches->setObjectName(QStringLiteral("menuPesquisas"));
    const QStringList entries{QStringLiteral("Pesquisa por &coluna (modelos de balança)"),
                              QStringLiteral("Pesquisa por &palavra (empresas)"),
                              QStringLiteral("Pesquisa por palavra, &completa (modelos de balança)"),
                              QStringLiteral("Seleção &múltipla (modelos de balança)"),
                              QStringLiteral("Seleção &simples (modelos de balança)")};
    for (int i = 0; i < entries.size(); ++i) {
        QAction* entry = searches->addAction(entries.at(i), this, [this, i] { OpenPesquisa(i + 1); });
        entry->setObjectName(QStringLiteral("actionPesquisa%1").arg(i + 1));
        entry->setEnabled(module_.Ex_Pesquisas_Demo != nullptr);
    }

    QMenu* languageMenu = menuBar()->addMenu(QStringLiteral("&Idioma"));
    languages_ = new QActionGroup(this);
    const QStringList names{QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")};
    for (int i = 0; i < names.size(); ++i) {
        QAction* a = languageMenu->addAction(names.at(i));
        a->setCheckable(true);
        a->setChecked(i + 1 == language_);
        a->setObjectName(QStringLiteral("actionLanguage%1").arg(i + 1));
        languages_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setLanguage(i + 1); });
    }
    statusBar()->showMessage(QStringLiteral("Usuário: %1    Base: %2").arg(user_, databasePath_));
    resize(720, 460);
}

bool HostWindow::callModule(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        const auto* platform = dynamic_cast<const db::Exception*>(&e);
        const QString text = platform ? platform->Message() : QString::fromUtf8(e.what());
        if (!dynamic_cast<const db::EAbort*>(&e))
            QMessageBox::critical(this, QStringLiteral("Orvek"), text);
    } catch (...) {
        QMessageBox::critical(this, QStringLiteral("Orvek"), QStringLiteral("O módulo falhou com um erro desconhecido."));
    }
    return false;
}

bool HostWindow::Synchronise()
{
    return callModule([this] {
        host_session::WriteParameterRows(handle_, databasePath_, user_, language_, company_);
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
    language_ = language;
    Synchronise();
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}
