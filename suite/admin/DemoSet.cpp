#include "DemoSet.h"

#include "BitmapLogo.h"

#include <QMap>

#include <algorithm>

namespace suite {
namespace {

// One scale model in the table's column order.
struct DemoScale {
    int id;
    QString name;
    QString routine;
    QVariant startCharacter, endCharacter, stabilityPosition, stableCharacter, weightStart, weightLength;
    int decimals, usesStabilisation, checkQuantity, protocol, sendsAfterStabilisation;
    QVariant sequenceStart, sequenceLength;
};

// One change of a demo model, oldest first. An update names the columns it
// changed (by their index in DemoScaleColumns) with the values they had.
struct DemoChange {
    int model;
    const char* operation;
    const char* moment;
    const char* user;
    const char* workstation;
    QMap<int, QVariant> earlierValues;
};

const QList<DemoChange>& DemoChanges()
{
    static const QList<DemoChange> changes = {
        {1, "I", "2025-03-05 11:02:17", "GERENTE", "ESCRITORIO-01", {}},
        {2, "I", "2025-03-10 09:15:40", "GERENTE", "ESCRITORIO-01", {}},
        {2, "A", "2025-03-12 14:02:05", "GERENTE", "ABATE-PC02", {{8, 5}, {11, 1}}},
        {3, "I", "2025-03-20 10:30:51", "CONSULTA", "EXPEDICAO-03", {}},
        {3, "A", "2025-03-21 16:45:12", "GERENTE", "ESCRITORIO-01", {{8, 6}, {9, 3}}},
        {2, "A", "2025-04-02 08:40:33", "GERENTE", "ESCRITORIO-01", {{1, QStringLiteral("BALANCA CONVENCIONAL")}}},
    };
    return changes;
}

QStringList ScaleColumns() { return QString::fromLatin1(DemoScaleColumns).split(QStringLiteral(", ")); }

QString ChangedColumns(const QVariantList& before, const QVariantList& after)
{
    const QStringList columns = ScaleColumns();
    QStringList changed;
    for (int i = 0; i < columns.size(); ++i)
        if (before[i] != after[i])
            changed << columns[i];
    return changed.join(QLatin1Char(','));
}

} // namespace

QList<DemoCompany> DemoCompanies()
{
    return {
        {1, QStringLiteral("Frigorífico Modelo Ltda"), MakeDemoLogo()},
        {2, QStringLiteral("Abatedouro São João S.A."), QVariant()},
    };
}

QList<SuiteUser> DemoUsers()
{
    return {
        {QStringLiteral("GERENTE"), QStringLiteral("Gerente da Produção"), {}, false, false, false},
        {QStringLiteral("CONSULTA"), QStringLiteral("Consulta da Produção"), {}, false, true, true},
    };
}

QList<QVariantList> DemoScaleRows()
{
    const QList<DemoScale> scales = {
        {1, QStringLiteral("TRU-TEST XR5000"), QStringLiteral("G"), {}, {}, {}, {}, {}, {}, 1, 0, 0, 2, 1, 2, 5},
        {2,
         QStringLiteral("BALANÇA CONVENCIONAL"),
         QStringLiteral("F"),
         QStringLiteral("STX"),
         QStringLiteral("CR"),
         2,
         QStringLiteral("S"),
         4,
         6,
         1,
         1,
         3,
         0,
         0,
         {},
         {}},
        {3,
         QStringLiteral("PRIX TOLEDO PRT1"),
         QStringLiteral("G"),
         QStringLiteral("STX"),
         QStringLiteral("ETX"),
         {},
         {},
         2,
         7,
         2,
         0,
         0,
         1,
         0,
         {},
         {}},
    };
    QList<QVariantList> rows;
    for (const DemoScale& s : scales)
        rows.append({s.id, s.name, s.routine, s.startCharacter, s.endCharacter, s.stabilityPosition, s.stableCharacter,
                     s.weightStart, s.weightLength, s.decimals, s.usesStabilisation, s.checkQuantity, s.protocol,
                     s.sendsAfterStabilisation, s.sequenceStart, s.sequenceLength});
    return rows;
}

QString DemoHistoryColumns()
{
    QStringList names = {QStringLiteral("ID_HISTORICO"),    QStringLiteral("ID_BALANCA"), QStringLiteral("OPERACAO"),
                         QStringLiteral("MOMENTO"),         QStringLiteral("USUARIO"),    QStringLiteral("ESTACAO"),
                         QStringLiteral("CAMPOS_ALTERADOS")};
    for (const QString& prefix : {QStringLiteral("ANTERIOR_"), QStringLiteral("NOVO_")})
        for (const QString& column : ScaleColumns())
            names << prefix + column;
    return names.join(QStringLiteral(", "));
}

QList<QVariantList> DemoHistoryRows()
{
    // Walked back from the models as they are now: each update's earlier
    // values are what the model held before it.
    QMap<int, QVariantList> state;
    for (const QVariantList& row : DemoScaleRows())
        state[row[0].toInt()] = row;
    const QList<DemoChange>& changes = DemoChanges();
    QList<QVariantList> rows;
    for (qsizetype i = changes.size() - 1; i >= 0; --i) {
        const DemoChange& change = changes[i];
        const QVariantList after = state[change.model];
        QVariantList before(after.size());
        if (QLatin1String(change.operation) != QLatin1String("I")) {
            before = after;
            for (auto value = change.earlierValues.begin(); value != change.earlierValues.end(); ++value)
                before[value.key()] = value.value();
        }
        state[change.model] = before;
        QVariantList row = {i + 1,
                            change.model,
                            QString::fromLatin1(change.operation),
                            QString::fromLatin1(change.moment),
                            QString::fromLatin1(change.user),
                            QString::fromLatin1(change.workstation),
                            ChangedColumns(before, after)};
        row << before << after;
        rows.prepend(row);
    }
    return rows;
}

QString NumberedParameters(QChar mark, int count)
{
    QStringList parameters;
    for (int i = 1; i <= count; ++i)
        parameters << mark + QString::number(i);
    return parameters.join(QStringLiteral(", "));
}

} // namespace suite
