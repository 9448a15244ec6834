/*
 * Answers help and version requests first, then decodes the arguments and hands them, without the
 * program name, to RunSuiteDbCommand, whose result becomes the exit code.
 */
#include "SuiteDbCommand.h"
#include "SuiteDbHelp.h"

#include "db/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto answered = db::AnswerHelpOrVersion(argc, argv, "orvek-suitedb", SuiteDbHelp))
        return *answered;
    QCoreApplication application(argc, argv);
    const std::optional<QStringList> arguments = db::Utf8Arguments(argc, argv);
    if (!arguments)
        return 2;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunSuiteDbCommand(arguments->mid(1), out, err);
}
