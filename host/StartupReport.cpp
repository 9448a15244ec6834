#include "StartupReport.h"

#include <QMessageBox>
#include <cstdio>

namespace startup_report {

void Note(const QString& text)
{
    std::fprintf(stderr, "orvek-host: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void Failure(QWidget* parent, const QString& text)
{
    Note(text);
    QMessageBox::critical(parent, QStringLiteral("Orvek"), text);
}

} // namespace startup_report
