#pragma once

#include "ui/Form.h"

#include <QVariant>
#include <QVector>

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
class TDataSet;
} // namespace db
namespace ui {
class TBevel;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
} // namespace ui

// Narrows a list screen's records by criteria rows (a field, an operator
// and a value, joined by "E" or "OU"). On confirmation it rewrites the WHERE
// part of the list's select, proves the new text with a trial query and
// reopens the list with it.
class TF_FiltroGlobal2 : public ui::TForm {
public:
    explicit TF_FiltroGlobal2(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal2"); }

    db::TDataSource* DS_Criterio;
    db::TQuery* Q_Criterio;
    db::TUpdateSQL* Upd_Criterio;
    ui::TPanel* Panel1;
    ui::TDBCtrlGrid* DBCtrlGrid1;
    ui::TDBComboBox* DBComboBox1;
    ui::TDBComboBox* DBComboBox2;
    ui::TDBEdit* DBEdit1;
    ui::TDBEdit* DBEdit2;
    ui::TDBComboBox* DBComboBox3;
    ui::TPanel* Panel2;
    ui::TLabel* Label5;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label3;
    ui::TDBNavigator* DBNavigator1;
    db::TQuery* QryTeste;
    ui::TPanel* Panel_ToolBar;
    ui::TBevel* Bevel_Panel;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    // Esc cancels, as in every other dialog of the module.
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Cancela1;

    QVector<QVariant> ParametersValues;
    QString CampoDefault;
    bool OK = false;

    // Lets the user edit the criteria and, on confirmation, rewrites and
    // reopens the main query; OK tells whether it did.
    void Filtro(db::TQuery*& MTable);

    void B_OK1Click(db::TComponent* sender);
    void B_Cancela1Click(db::TComponent* sender);
    void Q_CriterioAfterInsert(db::TDataSet* dataSet);
    void DBComboBox2Change(db::TComponent* sender);
    void DBEdit1Click(db::TComponent* sender);
    void DBEdit2Click(db::TComponent* sender);

private:
    bool TestaCriterio(db::TQuery* trial);
    void buildData();
    void buildToolBand();
    void buildCriteriaPanel();
    QString currentOperator() const;
};
