#pragma once

#include "SheetWriter.h"

#include "db/FileReplacement.h"

#include <QString>
#include <cstdint>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

// A spreadsheet as an XLSX workbook of one sheet, written by libxlsxwriter
// a row at a time (its constant-memory mode: memory stays flat however
// many rows), with a bold heading row that stays in view. Texts are written
// as strings, so a text that looks like a number or a formula stays a text;
// numbers carry their column's decimals as their number format, dates a
// date format. A sheet takes 1,048,575 rows below its headings; more are
// refused.
class XlsxSheetWriter : public SheetWriter {
public:
    // sheetName: the sheet's tab; characters a sheet name may not hold
    // become dashes, and it is cut to the 31 characters a name may have.
    XlsxSheetWriter(const QString& path, const QString& sheetName);
    ~XlsxSheetWriter() override;

    void Begin(const std::vector<SheetColumn>& columns) override;
    void Text(const QByteArray& utf8) override;
    void Number(double value) override;
    void Date(const QDateTime& value) override;
    void Empty() override;
    void EndRow() override;
    void Finish() override;

    static constexpr int MaxRows = 1048576;
    static constexpr int MaxTextLength = 32767;

private:
    [[noreturn]] void fail(int error) const;
    void check(int error) const;
    // The column of the next cell; refuses a row past the sheet's last.
    std::uint16_t nextCell();
    lxw_format* numberFormat(int decimals);

    QString path_;
    db::FileReplacement file_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    // Per column: the number format (null: general).
    std::vector<lxw_format*> formats_;
    int row_ = 0;
    int column_ = 0;
};

} // namespace report
