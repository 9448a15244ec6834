#pragma once

#include "ui/Form.h"

#include <QVariant>
#include <QVector>

namespace db {
class TDataSource;
class TQuery;
} // namespace db
namespace ui {
class TColumn;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TRadioButton;
} // namespace ui

// The simplest lookup: the caller's statement narrowed through its
// "WordSearch" parameter (contains, starts with or ends with the typed
// text), sorted by a title click, answering one column of the chosen row
// and keeping every column of it for GetResults.
class TF_PesquisaGlobal : public ui::TForm {
public:
    explicit TF_PesquisaGlobal(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal"); }

    db::TQuery* Query;
    db::TDataSource* DataSource1;
    ui::TPanel* Panel_ToolBar;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TPanel* Panel1;
    ui::TLabel* Label1;
    ui::TRadioButton* RadioButton1;
    ui::TRadioButton* RadioButton2;
    ui::TRadioButton* RadioButton3;
    ui::TEdit* Word_Search;
    ui::TSpeedButton* B_Pesquisa;
    ui::TDBGrid* DBGrid1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;
    ui::TMenuItem* N1;
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Pesquisar2;

    int ResultField = 1;
    bool WordSearch = false;
    // The last confirmed row, column by column.
    QVector<QVariant> Results;

    // Shows the dialog modally; the chosen row's column ResultField, or
    // Null when the user cancelled.
    QVariant Open();
    // Column `index` (from 1) of the last confirmed row.
    QVariant GetResults(int index) const;

    // Sorts a plain grid over a query by the clicked column's title.
    static void OrdenaPorColuna(ui::TColumn* column);

    void FormShow(db::TComponent* sender);
    void B_PesquisaClick(db::TComponent* sender);
    void Pesquisar2Click(db::TComponent* sender);
    void B_OKClick(db::TComponent* sender);
    void B_CancelaClick(db::TComponent* sender);

private:
    void buildToolBand();
    void buildSearchPanel();
    void buildGrid();
    void buildMenus();
    void setPatternParameter();
    void keepConfirmedRow();
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
