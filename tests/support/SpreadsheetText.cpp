/*
 * Turns spreadsheet files into plain values that a test can compare. For XLSX, unzip extracts
 * single XML parts, the style table is built first, and one pass over the sheet then fills in
 * cells that look their style up by index. CSV needs no outside program: a character loop with a
 * single quoted flag splits the text. The functions share no state, and a missing part comes back
 * as empty bytes, not as an error.
 */
#include "SpreadsheetText.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <vector>

namespace uitest {

namespace {

// Empty bytes stand for each kind of failure: unzip not starting, taking over two minutes, or
// ending with a non-zero code, as it does when the archive lacks the part.
QByteArray partOf(const QString& path, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    if (!unzip.waitForFinished(120000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct Style {
    QString format;
    bool bold = false;
};

// The cell styles (cellXfs) with their number formats and bold fonts.
std::vector<Style> stylesOf(const QByteArray& xml)
{
    // These number formats are looked up by id without a numFmt element having to define them. An
    // id found neither here nor in the file gives an empty format.
    QMap<int, QString> formats = {{14, QStringLiteral("mm-dd-yy")}, {2, QStringLiteral("0.00")},
                                  {1, QStringLiteral("0")}};
    std::vector<bool> boldFonts;
    std::vector<Style> styles;
    QXmlStreamReader r(xml);
    bool inFonts = false, inCellXfs = false;
    // One pass is enough because a styles part puts numFmts and fonts before cellXfs, so both
    // tables are filled when the first xf is read. The two flags matter because font and xf
    // elements also occur in other sections, and counting those would shift the indexes.
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.name();
        if (r.isStartElement()) {
            if (name == QLatin1String("numFmt"))
                formats[r.attributes().value(QLatin1String("numFmtId")).toInt()] = r.attributes().value(QLatin1String("formatCode")).toString();
            else if (name == QLatin1String("fonts"))
                inFonts = true;
            else if (name == QLatin1String("font") && inFonts)
                boldFonts.push_back(false);
            else if (name == QLatin1String("b") && inFonts && !boldFonts.empty())
                boldFonts.back() = true;
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (name == QLatin1String("xf") && inCellXfs) {
                const int font = r.attributes().value(QLatin1String("fontId")).toInt();
                const int format = r.attributes().value(QLatin1String("numFmtId")).toInt();
                // An xf with numFmtId 2 and fontId 1 becomes format "0.00", bold if the second
                // font had a b element. A fontId past the end of the list counts as not bold.
                styles.push_back({formats.value(format), font < static_cast<int>(boldFonts.size()) && boldFonts[font]});
            }
        } else if (r.isEndElement()) {
            if (name == QLatin1String("fonts"))
                inFonts = false;
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = false;
        }
    }
    return styles;
}

QString sheetNameOf(const QByteArray& workbook)
{
    QXmlStreamReader r(workbook);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("sheet"))
            return r.attributes().value(QLatin1String("name")).toString();
    }
    return {};
}

} // namespace

XlsxSheet ReadXlsx(const QString& path)
{
    XlsxSheet sheet;
    const QByteArray xml = partOf(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Without the sheet part there is nothing to read, so the result goes back with Read still
    // false.
    if (xml.isEmpty())
        return sheet;
    const std::vector<Style> styles = stylesOf(partOf(path, QStringLiteral("xl/styles.xml")));
    sheet.SheetName = sheetNameOf(partOf(path, QStringLiteral("xl/workbook.xml")));
    QXmlStreamReader r(xml);
    QString reference;
    XlsxCell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("row")) {
            sheet.Rows << QString();
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            reference = r.attributes().value(QLatin1String("r")).toString();
            cell = XlsxCell();
            cell.Type = r.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute gives 0 here and so takes the first style.
            const int style = r.attributes().value(QLatin1String("s")).toInt();
            if (style < static_cast<int>(styles.size())) {
                cell.Format = styles[style].format;
                cell.Bold = styles[style].bold;
            }
        } else if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            // Appended, not assigned, so that inline text split over several t elements comes out
            // whole. For a cell of type "s" the value is the index into the shared strings, not
            // the text.
            cell.Value += r.readElementText();
        } else if (r.isStartElement() && r.name() == QLatin1String("f")) {
            cell.Formula = true;
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // Stored at the end tag, once value, formula and style are all known; an empty cell
            // element gets here too. A row with A1 and B1 ends up as "A1 B1".
            sheet.Cells.insert(reference, cell);
            if (!sheet.Rows.isEmpty())
                sheet.Rows.last() += (sheet.Rows.last().isEmpty() ? QString() : QStringLiteral(" ")) + reference;
        }
    }
    // Malformed XML also ends the loop, so cells read before the error stay in the result while
    // Read is false.
    sheet.Read = !r.hasError();
    return sheet;
}

// With ';' as separator, the line "a;b";"say ""x""" gives the two fields a;b and say "x".
QList<QStringList> ParseCsv(const QByteArray& bytes, QChar separator)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote has to be tested before a single one, or its first half would end
            // the quoted part. The increment skips the second half.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            // Only the CR LF pair ends a row; a lone CR or LF falls through and stays in the
            // field. An empty line gives a row with one empty field.
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Picks up a last line without CR LF: "a;" still gives a and an empty field, while text ending
    // in CR LF adds no extra row.
    if (!row.isEmpty() || !field.isEmpty())
        rows << (row << field);
    return rows;
}

} // namespace uitest
