/*
 * Turns the host's command line into a HostOptions, one option at a time from left to right, and
 * stops at the first argument it cannot take. A repeated option overwrites the earlier value. When
 * parsing fails, the options read so far stay set, so the caller should use the result only when
 * Parse returned true.
 */
#include "HostOptions.h"

QString HostOptions::Usage()
{
    return QStringLiteral("uso: orvek-host [--database ARQUIVO] [--user NOME] [--language 1|2|3] "
                          "[--company CODIGO] [--open balanca]");
}

bool HostOptions::Parse(const QStringList& arguments, HostOptions& o, QString& problem)
{
    // Argument 0 is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        auto value = [&](QString& out) {
            if (i + 1 >= arguments.size()) {
                problem = a + QStringLiteral(" precisa de um valor");
                return false;
            }
            // Moves the outer loop's index too, so the value is not read again as an option: with
            // "--user ana" at 1 and 2, the loop goes on at 3.
            out = arguments.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--database")) {
            if (!value(o.database))
                return false;
        } else if (a == QLatin1String("--user")) {
            if (!value(o.user))
                return false;
        } else if (a == QLatin1String("--language")) {
            if (!value(v))
                return false;
            bool ok = false;
            o.language = v.toInt(&ok);
            // toInt gives 0 for text that is no number, and `ok` tells that case apart.
            if (!ok || o.language < 1 || o.language > 3) {
                problem = QStringLiteral("--language aceita 1, 2 ou 3");
                return false;
            }
        } else if (a == QLatin1String("--company")) {
            if (!value(v))
                return false;
            bool ok = false;
            o.company = v.toDouble(&ok);
            if (!ok) {
                problem = QStringLiteral("--company precisa de um código numérico");
                return false;
            }
        } else if (a == QLatin1String("--open")) {
            if (!value(v))
                return false;
            if (v.compare(QLatin1String("balanca"), Qt::CaseInsensitive) != 0) {
                problem = QStringLiteral("--open só conhece balanca");
                return false;
            }
            o.openBalanca = true;
        } else {
            problem = QStringLiteral("opção desconhecida: ") + a;
            return false;
        }
    }
    return true;
}
