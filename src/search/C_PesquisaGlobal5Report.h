#pragma once

#include "ParametrosPesquisa.h"
#include "SearchText.h"
#include "ui/Form.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
} // namespace db
namespace ui {
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxStyle;
class TCheckBox;
class TComboBox;
class TRadioButton;
} // namespace ui

// The lookup for one or several rows: the word search, a mark column with
// mark all, clear all and invert, and an active/inactive filter that draws
// inactive rows in red. It answers the chosen rows' keys as texts.
class TF_PesquisaGlobal5Report : public ui::TForm {
public:
    explicit TF_PesquisaGlobal5Report(db::TComponent* owner);
    ~TF_PesquisaGlobal5Report() override;
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5Report"); }

    db::TQuery* Query;
    db::TUpdateSQL* UPD_Query;
    db::TDataSource* DataSource1;
    ui::TPanel* Panel_ToolBar;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TSpeedButton* B_Localiza;
    ui::TPanel* Panel1;
    ui::TComboBox* ComboBox1;
    ui::TComboBox* ComboBox2;
    ui::TEdit* Word_Search;
    ui::TPanel* pnlAtivo;
    ui::TCheckBox* chkAtivos;
    ui::TCheckBox* chkInativos;
    ui::TPanel* pnlCase;
    ui::TRadioButton* RadioMaiuscula;
    ui::TRadioButton* RadioMinuscula;
    ui::TRadioButton* RadioIdentico;
    ui::TcxGrid* cxGrid1;
    ui::TcxGridLevel* cxGrid1Level1;
    ui::TcxGridDBTableView* cxGrid1DBTableView1;
    ui::TcxGridDBColumn* grdColunSelecionado;
    // The value columns, as many as the largest statement needed so far
    // (nine at least).
    std::vector<ui::TcxGridDBColumn*> ValueColumns;
    ui::TcxGridDBColumn* grdAtivo;
    ui::TPanel* pnlMultiplasSelecao;
    ui::TSpeedButton* b_SelecionarTodos;
    ui::TSpeedButton* b_DesmarcarTodos;
    ui::TSpeedButton* b_InverterSelecao;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;
    ui::TMenuItem* N1;
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Localizar1;
    ui::TcxStyle* styleSelecionado;
    ui::TcxStyle* styleAtivo;
    ui::TcxStyle* styleInativo;

    TParametrosPesquisa parametrosPesquisa;

    void InicializaParametros();
    // The chosen rows' keys; no list when the user cancelled or something
    // failed before a list was made.
    std::optional<QStringList> Open();
    QString Predicado(const QString& operador, const QString& valor) const;

    void FormShow(db::TComponent* sender);
    void FormClose(db::TComponent* sender, ui::TCloseAction& action);
    void B_OKClick(db::TComponent* sender);
    void B_CancelaClick(db::TComponent* sender);
    void B_LocalizaClick(db::TComponent* sender);
    void Localizar1Click(db::TComponent* sender);
    void Word_SearchChange(db::TComponent* sender);
    void b_SelecionarTodosClick(db::TComponent* sender);
    void b_DesmarcarTodosClick(db::TComponent* sender);
    void b_InverterSelecaoClick(db::TComponent* sender);
    void cxGrid1DBTableView1DblClick(db::TComponent* sender);

private:
    enum class Mark { All, None, Invert };

    void buildToolBand();
    void buildSearchPanel();
    void buildGrid();
    void buildSelectionBar();
    void buildMenus();
    void MontaConsulta();
    // The search; confirming by itself only outside the showing.
    void search(bool mayConfirm);
    void openSteps(std::optional<QStringList>& answer);
    bool positionsAreValid();
    void bindColumns();
    void growValueColumns(int count);
    ui::TcxGridDBColumn* gridColumn(int index) const;
    void markRows(Mark mark);
    void postMarks();
    QString keyOfCurrentRow() const;
    QStringList answerList();
    ui::TcxStyle* rowStyle(int recordIndex) const;
    search_text::LetterCase chosenCase() const;

    int activityIndex_ = -1;
    bool multiple_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
