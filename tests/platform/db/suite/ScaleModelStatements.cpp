#include "ScaleModelStatements.h"

namespace suite_engine {

const QStringList& ScaleColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID_BALANCA"), QStringLiteral("NOME_MODELO_BALANCA"), QStringLiteral("ROTINA"),
        QStringLiteral("CARACTER_INICIO"), QStringLiteral("CARACTER_FIM"), QStringLiteral("POSICAO_CARATER_ESTABILIZACAO"),
        QStringLiteral("CARACTER_PESO"), QStringLiteral("POSICAO_INICIO_PESO"), QStringLiteral("TAMANHO_PESO"),
        QStringLiteral("CASAS_DECIMAIS_PESO"), QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"),
        QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"), QStringLiteral("PROTOCOLO_CAPTURA_PESO"),
        QStringLiteral("FORMA_ENVIO_PESO"), QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM"),
        QStringLiteral("TAMANHO_SEQ_PESAGEM"),
    };
    return columns;
}

namespace {

QStringList SelectHead()
{
    QStringList lines;
    for (const QString& column : ScaleColumns()) {
        const bool first = lines.isEmpty();
        QString line = (first ? QStringLiteral("SELECT /*PRG #9117*/ B.") : QStringLiteral("       B.")) + column;
        lines << line + QLatin1Char(',');
        // The routine's description is computed where the list reads it.
        if (column == QLatin1String("QUANTIDADE_VERIFICACAO_PESO"))
            lines << QStringLiteral("       DECODE(B.ROTINA, 'G', 'Genérica', 'Fixa') DESCRICAO_ROTINA,");
    }
    lines.last().chop(1);
    lines << QStringLiteral("  FROM ORVEK_PCP.BALANCA B");
    return lines;
}

const QString OrderById = QStringLiteral(" ORDER BY B.ID_BALANCA");

} // namespace

QStringList ScaleListSelect() { return SelectHead() << OrderById; }

QStringList MarkedScaleListSelect() { return SelectHead() << WhereMarker << OrderByMarker << OrderById; }

QStringList FilteredScaleListSelect(const QStringList& criteria)
{
    return SelectHead() << WhereMarker << QStringLiteral("WHERE ") << criteria << OrderByMarker << OrderById;
}

void SetScaleUpdateStatements(db::TUpdateSQL& update)
{
    QStringList parameters;
    QStringList assignments;
    for (const QString& column : ScaleColumns()) {
        parameters << QLatin1Char(':') + column;
        assignments << column + QStringLiteral(" = :") + column;
    }
    update.InsertSQL = {QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA"),
                        QStringLiteral("  (") + ScaleColumns().join(QStringLiteral(", ")) + QLatin1Char(')'),
                        QStringLiteral("VALUES"), QStringLiteral("  (") + parameters.join(QStringLiteral(", ")) + QLatin1Char(')')};
    update.ModifySQL = {QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET"), QStringLiteral("  ") + assignments.join(QStringLiteral(",\n  ")),
                        QStringLiteral("WHERE ID_BALANCA = :OLD_ID_BALANCA")};
    update.DeleteSQL = {QStringLiteral("DELETE ORVEK_PCP.BALANCA"), QStringLiteral("WHERE ID_BALANCA = :OLD_ID_BALANCA")};
}

} // namespace suite_engine
