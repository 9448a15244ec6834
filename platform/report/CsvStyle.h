#pragma once

#include <QChar>
#include <QString>

namespace report {

// How a CSV file writes what a spreadsheet of the user's language reads
// back: where the decimal point is a comma the separator is a semicolon.
struct CsvStyle {
    QChar Separator = QLatin1Char(';');
    QChar DecimalPoint = QLatin1Char(',');
    // Qt's date format; a value with a time of day adds " hh:mm:ss".
    QString DateFormat = QStringLiteral("dd/MM/yyyy");

    // Portuguese and Spanish write 1,5; English writes 1.5 and reads its
    // dates in the ISO order, which no reader takes for month first.
    static CsvStyle ForDecimalComma() { return {}; }
    static CsvStyle ForDecimalPoint()
    {
        return {QLatin1Char(','), QLatin1Char('.'), QStringLiteral("yyyy-MM-dd")};
    }
};

} // namespace report
