#pragma once

#include "SearchStyle.h"

#include <QString>
#include <QVariant>

// What a caller hands the multi-select search before each use.
struct TParametrosPesquisa {
    // The row source; with multiple selection its first column is the mark
    // column SEL (0 or 1).
    QString Sql;
    // Positions from 1: the answered column among the caller's columns (the
    // mark column not counted), the preselected search column, and the
    // preselected operator.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The activity flag column (1 active, 0 inactive); empty: detect.
    QString nomeCampoAtivo;
    // Not consulted: the dialog always offers its search panel.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};
