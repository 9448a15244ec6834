#include "ScaleStatements.h"

namespace scale_statements {

const QStringList& Columns()
{
    static const QStringList columns = {QStringLiteral("ID_BALANCA"),
                                        QStringLiteral("NOME_MODELO_BALANCA"),
                                        QStringLiteral("ROTINA"),
                                        QStringLiteral("CARACTER_INICIO"),
                                        QStringLiteral("CARACTER_FIM"),
                                        QStringLiteral("POSICAO_CARATER_ESTABILIZACAO"),
                                        QStringLiteral("CARACTER_PESO"),
                                        QStringLiteral("POSICAO_INICIO_PESO"),
                                        QStringLiteral("TAMANHO_PESO"),
                                        QStringLiteral("CASAS_DECIMAIS_PESO"),
                                        QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"),
                                        QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"),
                                        QStringLiteral("PROTOCOLO_CAPTURA_PESO"),
                                        QStringLiteral("FORMA_ENVIO_PESO"),
                                        QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM"),
                                        QStringLiteral("TAMANHO_SEQ_PESAGEM")};
    return columns;
}

QStringList ListSelect()
{
    QStringList lines;
    for (int i = 0; i < Columns().size(); ++i) {
        const QString column = QStringLiteral("B.") + Columns().at(i);
        QString line = i == 0 ? QStringLiteral("SELECT /*PRG #9117*/ ") + column : QStringLiteral("       ") + column;
        line += QLatin1Char(',');
        lines << line;
        if (Columns().at(i) == QLatin1String("QUANTIDADE_VERIFICACAO_PESO"))
            lines << QStringLiteral("       DECODE(B.ROTINA, 'G', 'Genérica', 'Fixa') DESCRICAO_ROTINA,");
    }
    lines.last().chop(1);
    // The markers let the filter and the title sort rewrite the condition and
    // the order; the ORDER BY part stays last.
    lines << QStringLiteral("  FROM ORVEK_PCP.BALANCA B") << QStringLiteral("/* Clausula WHERE */")
          << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY B.ID_BALANCA");
    return lines;
}

QStringList Insert()
{
    QStringList params;
    for (const QString& c : Columns())
        params << QLatin1Char(':') + c;
    return {QStringLiteral("INSERT INTO ORVEK_PCP.BALANCA"),
            QStringLiteral("  (") + Columns().join(QStringLiteral(", ")) + QLatin1Char(')'), QStringLiteral("VALUES"),
            QStringLiteral("  (") + params.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

QStringList Update()
{
    QStringList sets;
    for (const QString& c : Columns())
        sets << QStringLiteral("       ") + c + QStringLiteral(" = :") + c;
    QStringList lines{QStringLiteral("UPDATE ORVEK_PCP.BALANCA SET")};
    lines << sets.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    lines << QStringLiteral(" WHERE ID_BALANCA = :OLD_ID_BALANCA");
    return lines;
}

QStringList Delete()
{
    return {QStringLiteral("DELETE FROM ORVEK_PCP.BALANCA"), QStringLiteral(" WHERE ID_BALANCA = :OLD_ID_BALANCA")};
}

} // namespace scale_statements
