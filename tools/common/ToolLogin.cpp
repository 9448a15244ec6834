/*
 * Opens a suite session, asking for a password only when a user is named, ORVEK_PASSWORD is empty
 * and standard input is a terminal.
 */
#include "ToolLogin.h"

#include "db/ConnectionSettings.h"

#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace tool_login {
namespace {

// Without a terminal (a scheduled job) only ORVEK_PASSWORD can answer.
QString Password()
{
    const QString fromEnvironment = qEnvironmentVariable("ORVEK_PASSWORD");
    if (!fromEnvironment.isEmpty() || !isatty(STDIN_FILENO))
        return fromEnvironment;
    std::fputs("Password: ", stderr);
    termios saved{};
    // Kept so that echo can be put back after the read; the terminal's settings outlive the tool.
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    QTextStream in(stdin);
    const QString password = in.readLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
    return password;
}

} // namespace

db::HDBIDB LogIn(const QString& database, const QString& user)
{
    return db::ConnectionSettings::LogIn(database, user, user.isEmpty() ? QString() : Password());
}

} // namespace tool_login
