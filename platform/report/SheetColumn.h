#pragma once

#include <QString>

namespace report {

// What a column of a spreadsheet holds: numbers are written as numbers,
// dates as dates, everything else as text, never as a formula.
enum class SheetValueKind { Text, Number, Date };

// One column of a spreadsheet: its heading and the kind of its values.
struct SheetColumn {
    QString Caption;
    SheetValueKind Kind = SheetValueKind::Text;
    // Numbers: the digits shown after the decimal point; -1 as many as
    // each value has.
    int Decimals = -1;
    // In characters; 0 leaves the spreadsheet's default width.
    double Width = 0;
};

} // namespace report
