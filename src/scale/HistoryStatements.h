#pragma once

#include <QString>
#include <QStringList>

// The statements of the scale models' history window. A line of the history
// names the columns it changed; the window shows them by the detail
// screen's captions, which have no other language.
namespace history_statements {

// The detail screen's caption of a scale model's column; the column's own
// name when it has none.
QString Caption(const QString& column);

// The texts a line's operation is shown with ('I', 'A', 'E').
struct OperationTexts {
    QString Insert;
    QString Update;
    QString Delete;
};

// Which filters the changes' select carries; each one set adds its
// condition and parameter: :DE (from that moment on), :ATE (before that
// moment), :USUARIO (that user's changes).
struct Filters {
    bool From = false;
    bool Until = false;
    bool User = false;
};

// One scale model's changes (parameter :ID_BALANCA), newest first: the
// line's key, moment, user, workstation, operation (as its letter and as
// OPERACAO_TEXTO) and the changed columns (as CAMPOS_ALTERADOS and by
// their captions as CAMPOS_TEXTO). The values are left to the chosen line:
// a screenful of lines costs the same however long the history.
QStringList ChangesSelect(const OperationTexts& operations, const Filters& filters);

// One line's values before the change (parameter :ID_HISTORICO), each as
// ANTERIOR_<column>.
QStringList EarlierValuesSelect();

// The users who changed one scale model (parameter :ID_BALANCA), by name.
QStringList UsersSelect();

// One line's columns side by side (parameter :ID_HISTORICO), in table
// order: CAMPO (the caption), ANTERIOR and NOVO as text, and ALTERADO above
// 0 for a column the change altered.
QStringList ValuesSelect();

} // namespace history_statements
