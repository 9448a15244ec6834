#include "DemoSet.h"

#include "BitmapLogo.h"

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

} // namespace suite
