#pragma once

#include "SearchStyle.h"
#include "SearchText.h"
#include "framework/ToolBand.h"
#include "ui/Form.h"

#include <QVariant>

namespace db {
class TDataSource;
class TQuery;
} // namespace db
namespace ui {
class TColumn;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TComboBox;
class TRadioButton;
} // namespace ui

// What the two word-search twins share: the caller's statement wrapped as
// a derived table with the clause markers, a column, an operator, a text
// and a letter case making one condition line, a title click ordering the
// list, and the answer of one column of the chosen row. Each twin builds
// its own window and says where it differs.
class TWordSearchDialog : public ui::TForm {
public:
    QString ClassName() const override { return QStringLiteral("TWordSearchDialog"); }

    db::TQuery* Query;
    db::TDataSource* DataSource1;
    ui::TPanel* Panel_ToolBar;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TPanel* Panel1;
    ui::TComboBox* ComboBox1;
    ui::TComboBox* ComboBox2;
    ui::TEdit* Word_Search;
    ui::TRadioButton* RadioMaiuscula;
    ui::TRadioButton* RadioMinuscula;
    ui::TRadioButton* RadioIdentico;
    ui::TDBGrid* DBGrid1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;
    ui::TMenuItem* N1;
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Localizar1;

    // The predicate that follows the column in a condition line.
    QString Predicado(const QString& operador, const QString& valor) const;

    void B_OKClick(db::TComponent* sender);
    void B_CancelaClick(db::TComponent* sender);
    // The search of the search button and the menu items.
    void Pesquisar(db::TComponent* sender);
    void Localizar1Click(db::TComponent* sender);
    void DBGrid1TitleClick(ui::TColumn* column);

protected:
    TWordSearchDialog(db::TComponent* owner, const QStringList& operators);

    // The part of Open the twins share; orderField only for the fuller one.
    QVariant OpenWith(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                      const QString& orderField);
    // Builds the pieces every window has; the twin places them.
    void BuildCommonParts(const QString& pesquisar1Caption, const QString& localizar1Caption);

    // The twin's search button (B_Pesquisa or B_Localiza).
    virtual ui::TSpeedButton* SearchButton() const = 0;
    // Where the fuller twin drops the row identifier from the column list.
    virtual void ColumnsListed() {}
    // Style pgWordSearch or pgSingle chosen for this use.
    virtual void StyleChosen(pgStyle) {}
    // After each opening of the query.
    virtual void Opened() {}
    // After a search's query opened (the cursor is back).
    virtual void Searched() {}

    search_text::LetterCase ChosenCase() const;
    TToolBand band_;
    // Moves the focus to the grid, when it can take it.
    void FocusGrid();

private:
    int resultField_ = 1;
};
