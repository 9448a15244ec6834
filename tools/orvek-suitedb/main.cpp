#include "SuiteDbCommand.h"
#include "SuiteDbHelp.h"
#include "db/Installation.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto answered = db::AnswerHelpOrVersion(argc, argv, "orvek-suitedb", SuiteDbHelp))
        return *answered;
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunSuiteDbCommand(application.arguments().mid(1), out, err);
}
