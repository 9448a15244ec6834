#include "CsvSheetWriter.h"

#include "db/Exceptions.h"

#include <QLocale>

namespace report {

namespace {

constexpr qsizetype FlushAt = 1 << 16;

bool startsAFormula(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool hasTime(const QDateTime& value) { return value.time() != QTime(0, 0); }

} // namespace

CsvSheetWriter::CsvSheetWriter(const QString& path, const CsvStyle& style)
    : file_(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")), device_(file_.Open()),
      style_(style)
{
    buffer_.reserve(FlushAt + 4096);
    buffer_ += "\xEF\xBB\xBF";
}

CsvSheetWriter::~CsvSheetWriter() = default;

void CsvSheetWriter::Begin(const std::vector<SheetColumn>& columns)
{
    decimals_.clear();
    for (const SheetColumn& c : columns) {
        startCell();
        writeText(c.Caption.toUtf8());
        decimals_.push_back(c.Kind == SheetValueKind::Number ? c.Decimals : -1);
    }
    EndRow();
}

void CsvSheetWriter::startCell()
{
    if (column_++ > 0)
        buffer_ += style_.Separator.toLatin1();
}

void CsvSheetWriter::writeText(const QByteArray& utf8)
{
    const char separator = style_.Separator.toLatin1();
    const bool inert = startsAFormula(utf8);
    const bool quoted = inert || utf8.contains(separator) || utf8.contains('"') || utf8.contains('\n') ||
                        utf8.contains('\r');
    if (!quoted) {
        buffer_ += utf8;
        return;
    }
    buffer_ += '"';
    if (inert)
        buffer_ += '\'';
    for (char c : utf8) {
        if (c == '"')
            buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void CsvSheetWriter::Text(const QByteArray& utf8)
{
    startCell();
    writeText(utf8);
}

void CsvSheetWriter::Number(double value)
{
    const int column = column_;
    startCell();
    const int decimals = column < static_cast<int>(decimals_.size()) ? decimals_[column] : -1;
    QByteArray text = QByteArray::number(value, 'f', decimals < 0 ? QLocale::FloatingPointShortest : decimals);
    if (style_.DecimalPoint != QLatin1Char('.'))
        text.replace('.', style_.DecimalPoint.toLatin1());
    buffer_ += text;
}

void CsvSheetWriter::Date(const QDateTime& value)
{
    startCell();
    const QString format = hasTime(value) ? style_.DateFormat + QStringLiteral(" hh:mm:ss") : style_.DateFormat;
    buffer_ += value.toString(format).toLatin1();
}

void CsvSheetWriter::Empty() { startCell(); }

void CsvSheetWriter::EndRow()
{
    buffer_ += "\r\n";
    column_ = 0;
    flushIfFull();
}

void CsvSheetWriter::flushIfFull()
{
    if (buffer_.size() < FlushAt)
        return;
    // A failed write is found and named at Finish.
    device_.write(buffer_);
    buffer_.clear();
}

void CsvSheetWriter::Finish()
{
    device_.write(buffer_);
    buffer_.clear();
    file_.Commit();
}

} // namespace report
