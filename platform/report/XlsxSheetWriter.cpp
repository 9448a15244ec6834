#include "XlsxSheetWriter.h"

#include "db/Exceptions.h"

#include <xlsxwriter.h>

namespace report {

namespace {

const QString CannotWrite = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2");

// The characters Excel refuses in a sheet's name, and its length limit.
QString validSheetName(const QString& name)
{
    QString valid = name.trimmed().left(31);
    for (QChar& c : valid)
        if (c.unicode() < 0x20 || QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('-');
    // A name may not start or end with an apostrophe either.
    while (valid.startsWith(QLatin1Char('\'')))
        valid.remove(0, 1);
    while (valid.endsWith(QLatin1Char('\'')))
        valid.chop(1);
    return valid.trimmed().isEmpty() ? QStringLiteral("Planilha1") : valid;
}

QByteArray numberPattern(int decimals)
{
    return decimals == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(decimals, '0');
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString& path, const QString& sheetName)
    : path_(path), file_(path, CannotWrite)
{
    file_.Open();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    workbook_ = workbook_new_opt(file_.WritingPath().toLocal8Bit().constData(), &options);
    if (!workbook_)
        fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    sheet_ = workbook_add_worksheet(workbook_, validSheetName(sheetName).toUtf8().constData());
    if (!sheet_)
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
    heading_ = workbook_add_format(workbook_);
    format_set_bold(heading_);
    date_ = workbook_add_format(workbook_);
    format_set_num_format(date_, "dd/mm/yyyy");
    dateTime_ = workbook_add_format(workbook_);
    format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    // Not finished: the workbook goes without being written (its row files
    // are temporary files that go with it), and so does the file.
    if (workbook_)
        lxw_workbook_free(workbook_);
}

void XlsxSheetWriter::fail(int error) const
{
    throw db::Exception(CannotWrite.arg(path_, QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void XlsxSheetWriter::check(int error) const
{
    if (error != LXW_NO_ERROR)
        fail(error);
}

lxw_format* XlsxSheetWriter::numberFormat(int decimals)
{
    if (decimals < 0)
        return nullptr;
    lxw_format* format = workbook_add_format(workbook_);
    format_set_num_format(format, numberPattern(decimals).constData());
    return format;
}

void XlsxSheetWriter::Begin(const std::vector<SheetColumn>& columns)
{
    formats_.clear();
    for (const SheetColumn& c : columns) {
        const auto index = static_cast<lxw_col_t>(formats_.size());
        formats_.push_back(c.Kind == SheetValueKind::Number ? numberFormat(c.Decimals) : nullptr);
        if (c.Width > 0)
            check(worksheet_set_column(sheet_, index, index, c.Width, nullptr));
        check(worksheet_write_string(sheet_, 0, index, c.Caption.toUtf8().constData(), heading_));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    EndRow();
}

lxw_col_t XlsxSheetWriter::nextCell()
{
    if (row_ >= MaxRows)
        throw db::Exception(CannotWrite.arg(path_, QStringLiteral("a planilha comporta no máximo %1 linhas")
                                                       .arg(MaxRows - 1)));
    return static_cast<lxw_col_t>(column_++);
}

void XlsxSheetWriter::Text(const QByteArray& utf8)
{
    const lxw_col_t column = nextCell();
    if (utf8.isEmpty())
        return;
    if (utf8.size() <= MaxTextLength) {
        check(worksheet_write_string(sheet_, row_, column, utf8.constData(), nullptr));
        return;
    }
    // Longer than a cell holds: what fits, cut between characters.
    QString text = QString::fromUtf8(utf8);
    if (text.size() > MaxTextLength)
        text.truncate(text.at(MaxTextLength - 1).isHighSurrogate() ? MaxTextLength - 1 : MaxTextLength);
    check(worksheet_write_string(sheet_, row_, column, text.toUtf8().constData(), nullptr));
}

void XlsxSheetWriter::Number(double value)
{
    const lxw_col_t column = nextCell();
    lxw_format* format = column < formats_.size() ? formats_[column] : nullptr;
    check(worksheet_write_number(sheet_, row_, column, value, format));
}

void XlsxSheetWriter::Date(const QDateTime& value)
{
    const lxw_col_t column = nextCell();
    const QDate d = value.date();
    const QTime t = value.time();
    lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(sheet_, row_, column, &when, t == QTime(0, 0) ? date_ : dateTime_));
}

void XlsxSheetWriter::Empty() { nextCell(); }

void XlsxSheetWriter::EndRow()
{
    column_ = 0;
    ++row_;
}

void XlsxSheetWriter::Finish()
{
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    check(workbook_close(workbook));
    file_.Commit();
}

} // namespace report
