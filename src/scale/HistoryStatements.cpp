#include "HistoryStatements.h"

#include "ScaleStatements.h"
#include "db/sql/SqlText.h"

#include <QHash>

namespace history_statements {
namespace {

const QString Table = QStringLiteral("ORVEK_PCP.BALANCA_HISTORICO");

QString Quoted(const QString& text) { return db::sql::QuotedLiteral(text); }

// The changed columns by their captions: each name in the comma-separated
// list, enclosed in commas so that no name is taken for part of another,
// becomes its caption; the enclosing commas go at the end.
QString ChangedCaptions()
{
    QString expression = QStringLiteral("',' || H.CAMPOS_ALTERADOS || ','");
    for (const QString& column : scale_statements::Columns())
        expression = QStringLiteral("REPLACE(%1, %2, %3)")
                         .arg(expression, Quoted(QLatin1Char(',') + column + QLatin1Char(',')),
                              Quoted(QLatin1Char(',') + Caption(column) + QLatin1Char(',')));
    return QStringLiteral("REPLACE(SUBSTR(RTRIM(%1, ','), 2), ',', ', ')").arg(expression);
}

} // namespace

QString Caption(const QString& column)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("ID_BALANCA"), QStringLiteral("Código Balança")},
        {QStringLiteral("NOME_MODELO_BALANCA"), QStringLiteral("Nome Balança")},
        {QStringLiteral("ROTINA"), QStringLiteral("Tipo Rotina")},
        {QStringLiteral("CARACTER_INICIO"), QStringLiteral("Caracter Inicio String")},
        {QStringLiteral("CARACTER_FIM"), QStringLiteral("Caracter Fim String")},
        {QStringLiteral("POSICAO_CARATER_ESTABILIZACAO"), QStringLiteral("Posição Caracter Estabilização")},
        {QStringLiteral("CARACTER_PESO"), QStringLiteral("Caracter Peso Estável")},
        {QStringLiteral("POSICAO_INICIO_PESO"), QStringLiteral("Posição Início Peso")},
        {QStringLiteral("TAMANHO_PESO"), QStringLiteral("Tamanho Peso")},
        {QStringLiteral("CASAS_DECIMAIS_PESO"), QStringLiteral("Casas Decimais Peso")},
        {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"), QStringLiteral("Utiliza Estabilização Balança")},
        {QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"), QStringLiteral("Quantidade Variação Peso")},
        {QStringLiteral("PROTOCOLO_CAPTURA_PESO"), QStringLiteral("Protocolo Captura Peso")},
        {QStringLiteral("FORMA_ENVIO_PESO"), QStringLiteral("Envia Peso Após Estabilização")},
        {QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM"), QStringLiteral("Posição Início Sequência Pesagem")},
        {QStringLiteral("TAMANHO_SEQ_PESAGEM"), QStringLiteral("Tamanho Sequência Pesagem")},
    };
    return captions.value(column, column);
}

QStringList ChangesSelect(const OperationTexts& operations, const Filters& filters)
{
    QStringList lines = {
        QStringLiteral("SELECT H.ID_HISTORICO, H.MOMENTO, H.USUARIO, H.ESTACAO, H.OPERACAO,"),
        QStringLiteral("       DECODE(H.OPERACAO, 'I', %1, 'A', %2, %3) OPERACAO_TEXTO,")
            .arg(Quoted(operations.Insert), Quoted(operations.Update), Quoted(operations.Delete)),
        QStringLiteral("       %1 CAMPOS_TEXTO,").arg(ChangedCaptions()),
        QStringLiteral("       H.CAMPOS_ALTERADOS"),
    };
    lines << QStringLiteral("  FROM ") + Table + QStringLiteral(" H")
          << QStringLiteral(" WHERE H.ID_BALANCA = :ID_BALANCA");
    if (filters.From)
        lines << QStringLiteral("   AND H.MOMENTO >= :DE");
    if (filters.Until)
        lines << QStringLiteral("   AND H.MOMENTO < :ATE");
    if (filters.User)
        lines << QStringLiteral("   AND H.USUARIO = :USUARIO");
    // The key grows with every change: newest first, straight from the
    // record's index, however long its history.
    lines << QStringLiteral(" ORDER BY H.ID_BALANCA DESC, H.ID_HISTORICO DESC");
    return lines;
}

QStringList EarlierValuesSelect()
{
    QStringList columns;
    for (const QString& column : scale_statements::Columns())
        columns << QStringLiteral("H.ANTERIOR_") + column;
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
            QStringLiteral("  FROM ") + Table + QStringLiteral(" H WHERE H.ID_HISTORICO = :ID_HISTORICO")};
}

QStringList UsersSelect()
{
    return {QStringLiteral("SELECT DISTINCT H.USUARIO FROM ") + Table + QStringLiteral(" H"),
            QStringLiteral(" WHERE H.ID_BALANCA = :ID_BALANCA AND H.USUARIO IS NOT NULL"),
            QStringLiteral(" ORDER BY H.USUARIO")};
}

QStringList ValuesSelect()
{
    QStringList lines;
    int order = 0;
    for (const QString& column : scale_statements::Columns()) {
        const QString joining = order == 0 ? QString() : QStringLiteral("UNION ALL ");
        ++order;
        lines << QStringLiteral(
                     "%1SELECT %2 ORDEM, %3 CAMPO, TO_CHAR(H.ANTERIOR_%4) ANTERIOR, TO_CHAR(H.NOVO_%4) NOVO,")
                     .arg(joining, QString::number(order), Quoted(Caption(column)), column)
              << QStringLiteral("       INSTR(',' || H.CAMPOS_ALTERADOS || ',', %1) ALTERADO")
                     .arg(Quoted(QLatin1Char(',') + column + QLatin1Char(',')))
              << QStringLiteral("  FROM ") + Table + QStringLiteral(" H WHERE H.ID_HISTORICO = :ID_HISTORICO");
    }
    lines << QStringLiteral(" ORDER BY 1");
    return lines;
}

} // namespace history_statements
