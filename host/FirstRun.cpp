/*
 * Creates a demonstration database when nothing exists at the given path, and shows its users'
 * logins and passwords in a message box. The role password goes into the stored settings before
 * the box opens, so it is kept however the box is closed. A standard exception on the way is
 * reported to the user and becomes a false result.
 */
#include "FirstRun.h"

#include "StartupReport.h"

#include "admin/SuiteDatabase.h"
#include "db/ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

bool EnsureDefaultDatabase(const QString& path, QWidget* parent)
{
    // Only existence is tested; whatever is at the path is taken as it is, and nothing is shown.
    if (QFileInfo::exists(path))
        return true;
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        suite::CreateOptions options;
        options.Demo = true;
        const suite::CreatedSuiteDatabase created = suite::CreateSuiteDatabase(path, options);
        // The module logs in by itself only without the host; it then needs
        // the role password, kept where only this user can read it.
        db::ConnectionSettings::Store(QStringLiteral("ROLE PASSWORD"), created.RolePassword);
        QString users;
        for (const auto& u : created.DemoUsers) {
            const QString rights = u.NoUpdate || u.NoDelete || u.NoInsert
                                       ? QStringLiteral("sem direito de alterar e excluir")
                                       : QStringLiteral("todos os direitos");
            // The values are escaped because the box shows HTML; a "<" in a password would
            // otherwise be read as markup.
            users += QStringLiteral("<tr><td><b>%1</b></td><td><tt>%2</tt></td><td>%3</td></tr>")
                         .arg(u.Login.toHtmlEscaped(), u.Password.toHtmlEscaped(), rights);
        }
        QMessageBox box(QMessageBox::Information, QStringLiteral("Orvek - base de demonstração"),
                        QStringLiteral("<p>Foi criada a base de demonstração<br><tt>%1</tt></p>"
                                       "<p>Usuários de demonstração (anote as senhas: elas não serão mostradas "
                                       "de novo):</p><table cellpadding=4>%2</table>")
                            .arg(path.toHtmlEscaped(), users),
                        QMessageBox::Ok, parent);
        // Lets the user copy the passwords with the mouse.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
        return true;
    } catch (const std::exception& e) {
        startup_report::Failure(
            parent,
            QStringLiteral("Não foi possível criar a base de demonstração:\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}
