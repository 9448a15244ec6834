#include "UpdateSQLRowCheck.h"

#include "DataSet.h"
#include "Fields.h"
#include "Format.h"
#include "QueryRecordCheck.h"
#include "sql/TokenSpan.h"

#include <QDateTime>
#include <cmath>

namespace db {

namespace {

using sql::Token;
using sql::TokenSpan;

// The first top-level token at or after `from` that is the given word
// (outside parentheses); span.end when there is none.
int TopLevelWord(const TokenSpan& span, int from, QStringView word)
{
    for (int i = from; i < span.end; ++i) {
        if (sql::IsSymbol(span[i], u"("))
            i = sql::ClosingParenthesis(span, i);
        else if (sql::IsWord(span[i], word))
            return i;
    }
    return span.end;
}

// "column = :parameter", the column perhaps qualified; false for anything
// else (an expression, a literal).
bool ReadSetItem(const TokenSpan& item, UpdateSQLRowCheck::SetColumn& set)
{
    const int name = sql::NextSignificant(item, item.begin);
    if (name >= item.end || !sql::IsNamePart(item[name]))
        return false;
    const int nameEnd = sql::DottedNameEnd(item, name);
    const int equals = sql::NextSignificant(item, nameEnd);
    if (equals >= item.end || !sql::IsSymbol(item[equals], u"="))
        return false;
    const int param = sql::NextSignificant(item, equals + 1);
    if (param >= item.end || item[param].kind != sql::TokenKind::Parameter)
        return false;
    if (sql::NextSignificant(item, param + 1) < item.end)
        return false;
    set.column = sql::TextOf(item.Sub(name, nameEnd));
    set.param = item[param].text.mid(1);
    return true;
}

// The statement without a closing ";" and the white space around it.
TokenSpan StatementSpan(const QVector<Token>& tokens)
{
    TokenSpan span = sql::WithoutOuterWhitespace(sql::WholeSpan(tokens));
    const int last = sql::LastSignificant(span, span.begin, span.end);
    if (last >= 0 && sql::IsSymbol(span[last], u";"))
        span.end = last;
    return span;
}

QString OperationOf(bool deleting)
{
    return deleting ? QStringLiteral("Delete failed") : QStringLiteral("Update failed");
}

bool SameNumber(double stored, double asRead, const TField* field)
{
    const auto* number = dynamic_cast<const TFloatField*>(field);
    if (number && number->Precision() > 0 && number->Scale() >= 0) {
        const double factor = std::pow(10.0, number->Scale());
        return std::round(stored * factor) == std::round(asRead * factor);
    }
    return stored == asRead || std::fabs(stored - asRead) <= 1e-12 * std::max(std::fabs(stored), std::fabs(asRead));
}

// Two local dates by their own fields: the offset from UTC that comparing
// the instants would work out first costs more than the rest of the
// comparison, and is the same on both sides.
bool SameSecond(const QDateTime& stored, const QDateTime& asRead)
{
    if (stored.timeSpec() != Qt::LocalTime || asRead.timeSpec() != Qt::LocalTime)
        return stored.toSecsSinceEpoch() == asRead.toSecsSinceEpoch();
    return stored.date() == asRead.date() &&
           stored.time().msecsSinceStartOfDay() / 1000 == asRead.time().msecsSinceStartOfDay() / 1000;
}

// Whether a cell plainly holds the value as read, without making a QVariant
// of it; false leaves the answer to the full comparison. Only a yes is
// given here, and only where the full comparison says yes too.
bool PlainlySame(const PackedCell& stored, const QVariant& asRead, const TField* field)
{
    switch (stored.kind) {
    case PackedCell::Kind::Null: return sql::IsOracleNull(asRead);
    case PackedCell::Kind::Integer:
        return !sql::IsOracleNull(asRead) && VarIsNumber(asRead) &&
               SameNumber(static_cast<double>(stored.integer), asRead.toDouble(), field);
    case PackedCell::Kind::Float:
        return !sql::IsOracleNull(asRead) && VarIsNumber(asRead) && SameNumber(stored.real, asRead.toDouble(), field);
    case PackedCell::Kind::Text:
        return stored.size > 0 && asRead.typeId() == QMetaType::QString &&
               QAnyStringView::equal(QUtf8StringView(stored.data, stored.size),
                                     *static_cast<const QString*>(asRead.constData()));
    case PackedCell::Kind::DateText: {
        // The day and time as written are the local date's own fields when
        // it names a moment at all.
        if (asRead.typeId() != QMetaType::QDateTime)
            return false;
        const QDateTime& read = *static_cast<const QDateTime*>(asRead.constData());
        const QTime time = PackedRow::TimePart(stored);
        return read.timeSpec() == Qt::LocalTime && read.isValid() && time.isValid() &&
               read.date() == PackedRow::DatePart(stored) &&
               read.time().msecsSinceStartOfDay() / 1000 == time.msecsSinceStartOfDay() / 1000;
    }
    case PackedCell::Kind::Blob:
    case PackedCell::Kind::Other: break;
    }
    return false;
}

} // namespace

UpdateSQLRowCheck UpdateSQLRowCheck::Read(const QString& statement)
{
    UpdateSQLRowCheck check;
    const QVector<Token> tokens = sql::Tokenize(statement);
    const TokenSpan span = StatementSpan(tokens);
    const int verb = sql::NextSignificant(span, span.begin);
    if (verb >= span.end)
        return check;
    const bool update = sql::IsWord(span[verb], u"UPDATE");
    if (!update && !sql::IsWord(span[verb], u"DELETE"))
        return check;
    int tableBegin = sql::NextSignificant(span, verb + 1);
    if (!update && tableBegin < span.end && sql::IsWord(span[tableBegin], u"FROM"))
        tableBegin = sql::NextSignificant(span, tableBegin + 1);
    const int where = TopLevelWord(span, tableBegin, u"WHERE");
    const int tableEnd = update ? TopLevelWord(span, tableBegin, u"SET") : where;
    if (where >= span.end || tableEnd > where || tableBegin >= tableEnd)
        return check;
    if (update) {
        for (const TokenSpan& item : sql::SplitAtCommas(span.Sub(tableEnd + 1, where))) {
            SetColumn set;
            if (ReadSetItem(item, set))
                check.setColumns_.push_back(set);
        }
    }
    check.condition_ = sql::TextOf(span.Sub(where + 1, span.end)).trimmed();
    if (check.condition_.isEmpty())
        return check;
    check.conditionParams_ = sql::ParameterNames(check.condition_);
    check.table_ = sql::TextOf(span.Sub(tableBegin, tableEnd)).trimmed();
    return check;
}

bool UpdateSQLRowCheck::SameTable(const UpdateSQLRowCheck& other) const
{
    return Usable() && table_.compare(other.table_, Qt::CaseInsensitive) == 0;
}

QVector<UpdateSQLRowCheck::ComparedColumn> UpdateSQLRowCheck::ComparedColumns(const TDataSet& dataSet) const
{
    QVector<ComparedColumn> columns;
    for (const SetColumn& set : setColumns_)
        if (const TField* field = dataSet.FindField(set.param))
            columns.push_back({set.column, field->Index()});
    return columns;
}

QString UpdateSQLRowCheck::ReadText(const QVector<ComparedColumn>& columns) const
{
    QStringList names;
    for (const ComparedColumn& c : columns)
        names << c.column;
    const QString list = names.isEmpty() ? QStringLiteral("1") : names.join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, table_, condition_);
}

void UpdateSQLRowCheck::Verify(IConnection& connection, const TDataSet& dataSet, const QString& readText,
                               const QVector<ComparedColumn>& columns, const ParamValues& params,
                               const QVector<QVariant>& asRead, bool deleting)
{
    const auto lock = IConnection::RowLock::ForUpdate;
    QVector<QVariant> stored;
    const CellRow* cells = nullptr;
    const bool found = connection.ReadsCells() ? (cells = connection.ReadRowCells(readText, params, lock)) != nullptr
                                               : connection.ReadRow(readText, params, stored, lock);
    if (!found) {
        RaiseRecordChanged(OperationOf(deleting) + QStringLiteral(": the record was deleted since it was read; "
                                                      "another user may have changed or deleted it"),
                           true);
    }
    for (int i = 0; i < columns.size(); ++i) {
        const TField* field = dataSet.Fields(columns.at(i).field);
        static const QVariant none;
        const QVariant& read = field->Index() < asRead.size() ? asRead.at(field->Index()) : none;
        const bool same = cells ? (i < cells->Count() ? SameAsRead(cells->Cells()[i], read, field)
                                                      : SameAsRead(QVariant(), read, field))
                                : SameAsRead(stored.value(i), read, field);
        if (!same) {
            RaiseRecordChanged(OperationOf(deleting) + QStringLiteral(": the record was changed since it was read (%1); "
                                                          "another user may have changed or deleted it")
                                               .arg(field->FieldName()),
                               false);
        }
    }
}

bool UpdateSQLRowCheck::SameAsRead(const PackedCell& stored, const QVariant& asRead, const TField* field)
{
    return PlainlySame(stored, asRead, field) || SameAsRead(PackedRow::CellValue(stored), asRead, field);
}

bool UpdateSQLRowCheck::SameAsRead(const QVariant& stored, const QVariant& asRead, const TField* field)
{
    const bool storedNull = sql::IsOracleNull(stored);
    if (storedNull || sql::IsOracleNull(asRead))
        return storedNull == sql::IsOracleNull(asRead);
    if (VarIsNumber(stored) && VarIsNumber(asRead))
        return SameNumber(stored.toDouble(), asRead.toDouble(), field);
    if (stored.typeId() == QMetaType::QDateTime && asRead.typeId() == QMetaType::QDateTime)
        return SameSecond(*static_cast<const QDateTime*>(stored.constData()),
                          *static_cast<const QDateTime*>(asRead.constData()));
    if (stored.typeId() == QMetaType::QByteArray || asRead.typeId() == QMetaType::QByteArray)
        return stored.toByteArray() == asRead.toByteArray();
    if (VarIsNumber(stored) != VarIsNumber(asRead)) {
        // A number typed as text in a field without a numeric class.
        bool storedOk = false, readOk = false;
        const double s = stored.toDouble(&storedOk), r = asRead.toDouble(&readOk);
        if (storedOk && readOk)
            return SameNumber(s, r, field);
    }
    return stored.toString() == asRead.toString();
}

} // namespace db
