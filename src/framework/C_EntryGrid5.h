#pragma once

#include "ui/Form.h"

#include <QStringList>

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
class TDataSet;
} // namespace db
namespace ui {
class TBevel;
class TColumn;
class TcxGridDBColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TDBGrid;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TsiLang;
class TSpeedButton;
class TToolBar;
class TToolButton;
} // namespace ui
class TF_FiltroGlobal2;

// The base of every registration list screen: the main query over one
// table, a tool band and a context menu with New, Alter, Delete, Locate,
// Filter, Print, Export and Exit, commands enabled from the user's rights and from
// whether the list has a current record, sorting by a column title, the
// filter dialog, and the grid the printed listing and the export take. A derived screen
// places its grid, gives the main query its statements and pairs itself with
// a detail screen.
class TF_EntryGrid5 : public ui::TForm {
public:
    explicit TF_EntryGrid5(db::TComponent* owner);
    ~TF_EntryGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_EntryGrid5"); }

    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Altera1;
    ui::TMenuItem* Exclui1;
    ui::TMenuItem* N1;
    ui::TMenuItem* Filtro1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Exporta1;
    ui::TMenuItem* N2;
    ui::TMenuItem* Sair1;
    db::TQuery* MainTable;
    db::TDataSource* DS_MainTable;
    db::TUpdateSQL* UPD_MainTable;
    db::TQuery* Q_Criterio_Filtro2;
    db::TUpdateSQL* Upd_Criterio;
    ui::TPanel* Template_Panel1;
    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Exclui;
    ui::TToolButton* Template_Separator1;
    ui::TSpeedButton* B_Localiza;
    ui::TSpeedButton* B_Pesquisa_Principal;
    ui::TSpeedButton* B_Filtro;
    ui::TSpeedButton* B_Print;
    ui::TSpeedButton* B_Exporta;
    ui::TToolButton* Template_Separator2;
    ui::TSpeedButton* B_Sair;
    ui::TBevel* Bevel_Panel;
    ui::TToolButton* Template_Separator3;
    ui::TsiLang* siLang_F_EntryGrid5;

    // For derived screens; nothing here sets or reads them.
    db::TComponent* Report = nullptr;
    QStringList ReportFields;
    QString Log_Orvek;
    // The grid to print: a derived screen assigns the one it uses.
    ui::TDBGrid* Grid = nullptr;
    ui::TcxGridDBTableView* cxGridTV = nullptr;
    ui::TcxGridDBBandedTableView* cxGridBandTV = nullptr;

    void Ativa_Desativa_Botoes();
    // Sorts a plain data grid's query by the clicked column, ascending.
    void CliqueTitulo(ui::TColumn* Column);
    // Sorts a rich view's query by its focused column, flipping direction.
    void CliqueTituloCxGrid(ui::TcxGridDBTableView* pGrid, ui::TcxGridDBColumn* Column);

    virtual void FormCreate(db::TComponent* sender);
    virtual void FormShow(db::TComponent* sender);
    virtual void FormClose(db::TComponent* sender, ui::TCloseAction& action);
    virtual void FormDestroy(db::TComponent* sender);
    virtual void FormKeyPress(db::TComponent* sender, QChar& key);
    virtual void B_NovoClick(db::TComponent* sender);
    virtual void B_AlteraClick(db::TComponent* sender);
    virtual void B_ExcluiClick(db::TComponent* sender);
    virtual void B_LocalizaClick(db::TComponent* sender);
    virtual void B_FiltroClick(db::TComponent* sender);
    virtual void B_PrintClick(db::TComponent* sender);
    // Writes what the grid shows to a spreadsheet file the user chooses.
    virtual void B_ExportaClick(db::TComponent* sender);
    virtual void B_SairClick(db::TComponent* sender);
    void MainTableAfterOpen(db::TDataSet* dataSet);
    void MainTableAfterPost(db::TDataSet* dataSet);
    void MainTableAfterDelete(db::TDataSet* dataSet);

    bool NoInsert() const { return NO_Insert; }
    bool NoUpdate() const { return NO_Update; }
    bool NoDelete() const { return NO_Delete; }

    // The grid the print command lays its listing out from: the first of
    // Grid, cxGridTV and cxGridBandTV that is assigned; when none is, the
    // screen's own grid or view over DS_MainTable, so that a screen that
    // shows a grid prints it (its print command may well be a menu item
    // or Ctrl+P with the button hidden); none when there is none.
    db::TComponent* PrintSource() const;
    db::TComponent* OwnGridOfMainTable() const;
    // The printed listing's title: the translated "Listagem " and the
    // screen's caption, nothing between them.
    QString PrintTitle() const;
    // The exported file's name and sheet: the screen's caption, without
    // the mark of a filtered list.
    QString ExportTitle() const;

    // Copies the rows of one five-column criteria query into another.
    static void CopyCriteria(db::TDataSet* target, db::TDataSet* source);

private:
    void buildToolBand();
    void buildMenu();
    void buildData();
    void buildTranslations();
    void showFilterState();

    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    QString captionWithoutFilter_;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
