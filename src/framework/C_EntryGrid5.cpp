/*
 * Runs a list screen: one main query, its data source and update object, a tool band with a
 * matching popup menu, and the commands on them. The constructor builds these parts; showing the
 * screen then opens the kept filter criteria, reads the user's rights and opens the query.
 * Opening, posting and deleting all lead to Ativa_Desativa_Botoes, which sets the buttons and
 * copies their state to the menu. A title click sorts by rewriting the query's SQL and opening it
 * again. Print and export both take their grid from PrintSource, and filtering copies criteria
 * rows between this screen and a dialog.
 */
#include "C_EntryGrid5.h"

#include "ClauseMarkers.h"
#include "EnterKey.h"
#include "ToolBand.h"
#include "data/SuiteObjects.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "listing/C_FiltroGlobal2.h"
#include "listing/CriteriaQuery.h"
#include "listing/ListExport.h"
#include "listing/U_Listagem5.h"
#include "report/PrintDialogs.h"
#include "report/TQRLabel.h"
#include "ui/Application.h"
#include "ui/Bevel.h"
#include "ui/DialogWords.h"
#include "ui/Lang.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressWindow.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/DBGrid.h"
#include "ui/data/CxGridBandedTableView.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"

#include <memory>

TF_EntryGrid5::TF_EntryGrid5(db::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("F_EntryGrid5"));
    SetCaption(QStringLiteral("EntryGrid5"));
    SetClientWidth(619);
    SetClientHeight(323);
    SetPosition(ui::poScreenCenter);
    SetFont(ui::DefaultFont());
    SetKeyPreview(false);
    // The order matters: buildToolBand wires the items that buildMenu made, and buildTranslations
    // takes captions from both, so it comes last.
    buildMenu();
    buildData();
    buildToolBand();
    buildTranslations();
    SetPopupMenu(PopupMenu1);

    OnCreate = [this](db::TComponent* s) { FormCreate(s); };
    OnShow = [this](db::TComponent* s) { FormShow(s); };
    OnClose = [this](db::TComponent* s, ui::TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](db::TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](db::TComponent* s, QChar& key) { FormKeyPress(s, key); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The destroy event runs while this screen's members are still whole.
    DoDestroy();
}

void TF_EntryGrid5::buildMenu()
{
    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    // The items click their buttons; the buttons exist once the band is
    // built, so the items are wired there.
    Novo1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                          QKeySequence(Qt::Key_Insert), nullptr);
    Altera1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                            QKeySequence(Qt::ALT | Qt::Key_Return), nullptr);
    Exclui1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete), nullptr);
    N1 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N1"));
    Filtro1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                            QKeySequence(Qt::CTRL | Qt::Key_F), nullptr);
    Imprime1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                             QKeySequence(Qt::CTRL | Qt::Key_P), nullptr);
    Exporta1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Exporta1"), QStringLiteral("E&xporta"),
                             QKeySequence(Qt::CTRL | Qt::Key_E), nullptr);
    N2 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N2"));
    Sair1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                          QKeySequence(Qt::ALT | Qt::Key_F4), nullptr);
}

void TF_EntryGrid5::buildData()
{
    // No SQL text is given to the query here. It has to be in place before FormShow opens the
    // query.
    MainTable = new db::TQuery(this);
    MainTable->SetName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(suite_sql::DataBase);
    // With cached updates a posted record stays in the query's cache until the updates are
    // applied, and UPD_MainTable, attached below, is the object that carries them out.
    MainTable->SetCachedUpdates(true);
    DS_MainTable = new db::TDataSource(this);
    DS_MainTable->SetName(QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(MainTable);
    UPD_MainTable = new db::TUpdateSQL(this);
    UPD_MainTable->SetName(QStringLiteral("UPD_MainTable"));
    MainTable->SetUpdateObject(UPD_MainTable);
    MainTable->AfterOpen = [this](db::TDataSet* ds) { MainTableAfterOpen(ds); };
    MainTable->AfterPost = [this](db::TDataSet* ds) { MainTableAfterPost(ds); };
    MainTable->AfterDelete = [this](db::TDataSet* ds) { MainTableAfterDelete(ds); };

    // The criteria kept between two uses of the filter dialog. Another
    // spelling of the same connection's name: names ignore case.
    const TCriteriaQuery criteria = TCriteriaQuery::Create(this, QStringLiteral("Q_Criterio_Filtro2"),
                                                           QStringLiteral("Upd_Criterio"), QStringLiteral("Data_base"));
    Q_Criterio_Filtro2 = criteria.Query;
    Upd_Criterio = criteria.Update;
}

void TF_EntryGrid5::buildToolBand()
{
    Template_Panel1 = new ui::TPanel(this);
    Template_Panel1->SetName(QStringLiteral("Template_Panel1"));
    Template_Panel1->SetParent(this);
    Template_Panel1->SetAlign(ui::alTop);
    Template_Panel1->SetHeight(41);
    Template_Panel1->SetBevelOuter(ui::bvNone);

    const TToolBand band = TToolBand::Build(this, Template_Panel1);
    Panel_ToolBar = band.Panel_ToolBar;
    Panel_TopToolBar = band.Panel_TopToolBar;
    ToolBar1 = band.ToolBar1;
    Bevel_Panel = band.Bevel_Panel;

    Template_Separator1 = band.AddGap(this, QStringLiteral("Template_Separator1"), 5, false);
    B_Novo = band.AddButton(this, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                            QStringLiteral("Cria um novo registro"), false);
    B_Altera = band.AddButton(this, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                              QStringLiteral("Altera o registro corrente"), true);
    B_Exclui = band.AddButton(this, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                              QStringLiteral("Exclui o registro corrente"), true);
    Template_Separator2 = band.AddGap(this, QStringLiteral("Template_Separator2"), 8, true);
    B_Localiza = band.AddButton(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                QStringLiteral("Localiza um registro"), false);
    B_Pesquisa_Principal = band.AddButton(this, QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                          QStringLiteral("Localiza um registro"), false);
    // Starts hidden and gets no handler in the wiring below, so a screen that shows it must also
    // give it an OnClick.
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = band.AddButton(this, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                              QStringLiteral("Filtra os dados"), true);
    B_Print = band.AddButton(this, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                             QStringLiteral("Imprime relatório de conferência"), true);
    B_Exporta = band.AddButton(this, QStringLiteral("B_Exporta"), QStringLiteral("E&xporta"),
                               QStringLiteral("Exporta a lista para uma planilha"), true);
    Template_Separator3 = band.AddGap(this, QStringLiteral("Template_Separator3"), 8, true);
    B_Sair = band.AddButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                            true);

    B_Novo->OnClick = [this](db::TComponent* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](db::TComponent* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](db::TComponent* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](db::TComponent* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](db::TComponent* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](db::TComponent* s) { B_PrintClick(s); };
    B_Exporta->OnClick = [this](db::TComponent* s) { B_ExportaClick(s); };
    B_Sair->OnClick = [this](db::TComponent* s) { B_SairClick(s); };

    // Each pair ties a menu item to the button it stands for. The item clicks the button instead
    // of calling the handler, so a screen that replaces a button's OnClick changes the menu
    // command and its shortcut too.
    const std::pair<ui::TMenuItem*, ui::TSpeedButton*> twins[] = {
        {Novo1, B_Novo},     {Altera1, B_Altera},     {Exclui1, B_Exclui}, {Filtro1, B_Filtro},
        {Imprime1, B_Print}, {Exporta1, B_Exporta}, {Sair1, B_Sair}};
    // The lambda copies the button pointer. It must not hold a reference, because the array is
    // gone when this method returns and the items are clicked much later.
    for (const auto& [item, button] : twins)
        item->OnClick = [button](db::TComponent*) { button->Click(); };
}

void TF_EntryGrid5::buildTranslations()
{
    siLang_F_EntryGrid5 = new ui::TsiLang(this);
    siLang_F_EntryGrid5->SetName(QStringLiteral("siLang_F_EntryGrid5"));
    siLang_F_EntryGrid5->AddContext(QStringLiteral("TF_EntryGrid5"));
    // The IDS_ names are looked up again by PrintTitle and B_ExportaClick, so a renamed key must
    // change in both places. The %1 in IDS_ExportaLinhas receives the row count, as in
    // "Exportando: 250 linhas gravadas", and a translation has to keep it.
    siLang_F_EntryGrid5->Register({
        ui::CaptionOf(this),
        ui::CaptionOf(B_Novo),
        ui::CaptionOf(Novo1),
        ui::CaptionOf(B_Altera),
        ui::CaptionOf(Altera1),
        ui::CaptionOf(B_Exclui),
        ui::CaptionOf(Exclui1),
        ui::CaptionOf(B_Localiza),
        ui::CaptionOf(B_Pesquisa_Principal),
        ui::CaptionOf(B_Filtro),
        ui::CaptionOf(Filtro1),
        ui::CaptionOf(B_Print),
        ui::CaptionOf(Imprime1),
        ui::CaptionOf(B_Exporta),
        ui::CaptionOf(Exporta1),
        ui::HintOf(B_Exporta),
        ui::CaptionOf(B_Sair),
        ui::CaptionOf(Sair1),
        ui::NamedString(QStringLiteral("IDS_0"), QStringLiteral("Listagem ")),
        ui::NamedString(QStringLiteral("IDS_ExportaTitulo"), QStringLiteral("Exportar para planilha")),
        ui::NamedString(QStringLiteral("IDS_ExportaXlsx"), QStringLiteral("Pasta de trabalho do Excel (*.xlsx)")),
        ui::NamedString(QStringLiteral("IDS_ExportaCsv"), QStringLiteral("Texto CSV (*.csv)")),
        ui::NamedString(QStringLiteral("IDS_ExportaLinhas"), QStringLiteral("Exportando: %1 linhas gravadas")),
    });
    // Without the library data module the texts stay registered but are tied to no dispatcher.
    if (DataModule_Library)
        siLang_F_EntryGrid5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

// ------------------------------------------------------------------ events

void TF_EntryGrid5::FormCreate(db::TComponent*) {}

void TF_EntryGrid5::FormShow(db::TComponent*)
{
    // Opened before anything else because B_FiltroClick reads its rows and showFilterState counts
    // a closed query as no filter.
    Q_Criterio_Filtro2->Open();
    ui::Application()->ProcessMessages();
    const TRights rights = ReadRights();
    // The rights must be stored before MainTable opens, since its AfterOpen event already sets the
    // buttons from them.
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable->Open();
    // Needed even though AfterOpen does the same: a query still open from an earlier showing
    // raises no such event, yet the rights have just been read anew.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(db::TComponent*, ui::TCloseAction&)
{
    // The criteria live from showing to closing.
    Q_Criterio_Filtro2->Close();
}

// Closing the screen ends only the criteria. The main query stays open until the screen is
// destroyed, so its rows can still be read after FormClose.
void TF_EntryGrid5::FormDestroy(db::TComponent*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(db::TComponent*, QChar& key) { HandleEnterKey(this, key, false); }

void TF_EntryGrid5::B_NovoClick(db::TComponent*) {}
void TF_EntryGrid5::B_AlteraClick(db::TComponent*) {}
void TF_EntryGrid5::B_ExcluiClick(db::TComponent*) {}
void TF_EntryGrid5::B_LocalizaClick(db::TComponent*) { SetActiveControl(nullptr); }
void TF_EntryGrid5::B_SairClick(db::TComponent*) { Close(); }

// These three events are the moments when the list can turn from empty to filled or back. Deleting
// the last row, for example, disables alter, delete, print and export at once.
void TF_EntryGrid5::MainTableAfterOpen(db::TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::TDataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Creating needs the right but no existing record, so on an empty list this button can stay
    // enabled while those that need a record go off.
    B_Novo->SetEnabled(!NO_Insert);
    // Active is tested first, so a closed query counts as having no record and is not asked
    // whether it is empty.
    const bool hasRecord = MainTable->Active() && !MainTable->IsEmpty();
    // Hidden buttons keep whatever state they have.
    if (B_Altera->Visible())
        B_Altera->SetEnabled(hasRecord);
    if (B_Exclui->Visible())
        B_Exclui->SetEnabled(hasRecord && !NO_Delete);
    if (B_Print->Visible())
        B_Print->SetEnabled(hasRecord);
    if (B_Exporta->Visible())
        B_Exporta->SetEnabled(hasRecord);
    // The items follow Enabled, not Visible. A hidden button that is still enabled leaves its menu
    // item and shortcut working, so withdrawing a command takes both hiding and disabling the
    // button.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    // A screen with nothing to print offers no print command.
    Imprime1->SetEnabled(B_Print->Enabled() && PrintSource());
    Exporta1->SetEnabled(B_Exporta->Enabled() && PrintSource());
}

// ------------------------------------------------------------------ sorting

namespace {

// Holds an object in a variable for as long as it lives here, and empties
// the variable on every way out.
template <class T> class ClearOnExit {
public:
    ClearOnExit(T*& variable, T* object) : variable_(variable) { variable_ = object; }
    // Declare this object after the owner of the object it holds. Locals are destroyed in reverse
    // order, so the variable is emptied before the form it points to is deleted.
    ~ClearOnExit() { variable_ = nullptr; }
    // A copy would empty the variable when it died, while the first holder was still in use.
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    T*& variable_;
};

// Gives the callers a reference they need not test. A missing source, a source without a data set
// and a data set that is no TQuery all end in the same exception.
db::TQuery& queryOf(db::TDataSource* source)
{
    auto* query = source ? dynamic_cast<db::TQuery*>(source->DataSet()) : nullptr;
    if (!query)
        throw db::EDatabaseError(QStringLiteral("The grid is not bound to a query"));
    return *query;
}

} // namespace

void TF_EntryGrid5::CliqueTitulo(ui::TColumn* Column)
{
    ui::TWaitCursor wait(ui::crSQLWait);
    // Uses the clicked grid's own query, not MainTable, so a second grid on the same screen sorts
    // its own data.
    db::TQuery& query = queryOf(Column->Grid()->DataSource());
    query.SetSQL(clause_markers::SortByColumnList(query.SQL(), Column->FieldName()));
    query.Open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::TcxGridDBTableView* pGrid, ui::TcxGridDBColumn*)
{
    ui::TWaitCursor wait(ui::crSQLWait);
    // The column passed to the handler is ignored; the focused one decides, and with none focused
    // the order stays as it is.
    ui::TcxGridDBColumn* focused = pGrid->Controller().FocusedColumn();
    if (!focused)
        return;
    // The view marks the new order on the column once this handler is done,
    // so the next click on the same title turns it round.
    const QString direction =
        IIf(focused->SortOrder() == ui::soAscending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    // The view is looked up by name among this screen's components. If none of that name and type
    // is found, queryOf receives null and throws, so the view must be owned by the screen.
    auto* view = dynamic_cast<ui::TcxGridDBTableView*>(FindComponent(pGrid->Name()));
    db::TQuery& query = queryOf(view ? view->DataController().DataSource() : nullptr);
    // A column now ascending gives "DESC" and so Descending; one that is descending or not sorted
    // gives "ASC" and so Ascending.
    const auto sortDirection = direction == QLatin1String("DESC") ? clause_markers::SortDirection::Descending
                                                                  : clause_markers::SortDirection::Ascending;
    query.SetSQL(clause_markers::SortByColumnView(query.SQL(), focused->DataBinding().FieldName(), sortDirection));
    query.Open();
}

// ------------------------------------------------------------------ filter

void TF_EntryGrid5::CopyCriteria(db::TDataSet* target, db::TDataSet* source)
{
    // The loop only appends, so the target has to come out of this reopening without rows of its
    // own, or old criteria would stand beside the copied ones.
    target->Close();
    target->Open();
    // The source may stand on any row, and starting there would lose the rows before it.
    source->First();
    while (!source->Eof()) {
        target->Append();
        // Fields are paired by position, not by name, so both queries must list their columns in
        // the same order. The shorter one sets the limit: with 5 source fields and 4 target
        // fields, positions 0 to 3 are copied.
        for (int i = 0; i < source->FieldCount() && i < target->FieldCount(); ++i)
            target->Fields(i)->SetValue(source->Fields(i)->Value());
        // The values are already in the target's new row, so the source can move on before that
        // row is posted.
        source->Next();
        target->Post();
    }
}

void TF_EntryGrid5::B_FiltroClick(db::TComponent*)
{
    std::unique_ptr<TF_FiltroGlobal2> dialog(ui::CreateForm<TF_FiltroGlobal2>(this));
    ClearOnExit<TF_FiltroGlobal2> forget(F_FiltroGlobal2, dialog.get());
    // The dialog starts from the criteria of its last accepted use. They are copied back only when
    // OK is set, so leaving it otherwise keeps the old criteria and caption.
    CopyCriteria(dialog->Q_Criterio, Q_Criterio_Filtro2);
    dialog->Filtro(MainTable);
    if (dialog->OK) {
        CopyCriteria(Q_Criterio_Filtro2, dialog->Q_Criterio);
        showFilterState();
    }
}

void TF_EntryGrid5::showFilterState()
{
    // A narrowed list is told apart from the whole one at a glance.
    const bool filtered = Q_Criterio_Filtro2->Active() && !Q_Criterio_Filtro2->IsEmpty();
    // captionWithoutFilter_ is both the saved caption and the sign that the suffix is on. Testing
    // it keeps a second filter from adding the suffix twice: "Clientes" becomes "Clientes
    // (filtrado)" once, and clearing the filter restores "Clientes".
    if (filtered && captionWithoutFilter_.isEmpty()) {
        captionWithoutFilter_ = Caption();
        SetCaption(captionWithoutFilter_ + QStringLiteral(" (filtrado)"));
    } else if (!filtered && !captionWithoutFilter_.isEmpty()) {
        SetCaption(captionWithoutFilter_);
        captionWithoutFilter_.clear();
    }
}

// ------------------------------------------------------------------ print

db::TComponent* TF_EntryGrid5::PrintSource() const
{
    // A grid set in one of the three fields wins, in this order; the screen's components are
    // searched only when all are null. B_PrintClick repeats the same order and must change with
    // it.
    if (Grid)
        return Grid;
    if (cxGridTV)
        return cxGridTV;
    if (cxGridBandTV)
        return cxGridBandTV;
    return OwnGridOfMainTable();
}

db::TComponent* TF_EntryGrid5::OwnGridOfMainTable() const
{
    // The first match in component order is taken. Grids bound to another data source, such as one
    // with detail rows, are passed over.
    for (int i = 0; i < ComponentCount(); ++i) {
        db::TComponent* c = Components(i);
        if (auto* view = dynamic_cast<ui::TcxGridDBTableView*>(c);
            view && view->DataController().DataSource() == DS_MainTable)
            return view;
        if (auto* grid = dynamic_cast<ui::TDBGrid*>(c); grid && grid->DataSource() == DS_MainTable)
            return grid;
    }
    return nullptr;
}

// The Spanish and English words come without the space the Portuguese one
// ends with; the title never runs them into the caption.
QString TF_EntryGrid5::PrintTitle() const
{
    // "Listagem " and "Clientes" give "Listagem Clientes"; a prefix without the final space gets
    // one, and an empty prefix leaves the caption alone. A filtered list prints its "(filtrado)"
    // suffix, because Caption() includes it.
    const QString prefix = siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0"));
    return prefix.isEmpty() || prefix.endsWith(QLatin1Char(' ')) ? prefix + Caption()
                                                                 : prefix + QLatin1Char(' ') + Caption();
}

void TF_EntryGrid5::B_PrintClick(db::TComponent*)
{
    // The button's state does not depend on a source, only the menu item's does, so a click can
    // arrive here with nothing to print.
    db::TComponent* source = PrintSource();
    if (!source)
        return;
    std::unique_ptr<TF_Listagem5> listing(new TF_Listagem5(ui::Application()));
    ClearOnExit<TF_Listagem5> forget(F_Listagem5, listing.get());
    // The fields are tested first because they keep the grid's exact type. After them the source
    // comes from OwnGridOfMainTable, which returns either a TDBGrid or a TcxGridDBTableView, and
    // this is what makes the final static_cast valid. The banded test must stay ahead of that
    // cast, or a banded view would be listed as a plain one.
    if (Grid)
        listing->CriaRelatorio(Grid);
    else if (cxGridTV)
        listing->CriaRelatorio(cxGridTV);
    else if (cxGridBandTV)
        listing->CriaRelatorio(cxGridBandTV);
    else if (auto* grid = dynamic_cast<ui::TDBGrid*>(source))
        listing->CriaRelatorio(grid);
    else if (auto* banded = dynamic_cast<ui::TcxGridDBBandedTableView*>(source))
        listing->CriaRelatorio(banded); // its visible columns only
    else
        listing->CriaRelatorio(static_cast<ui::TcxGridDBTableView*>(source));
    listing->QRLabel1->SetCaption(PrintTitle());
    // The listing is deleted when this method returns, so Preview must have finished with it by
    // then.
    listing->Preview();
}

// ------------------------------------------------------------------ export

QString TF_EntryGrid5::ExportTitle() const { return captionWithoutFilter_.isEmpty() ? Caption() : captionWithoutFilter_; }

namespace {

// The rows an export will write, when the data set has them all already.
int rowsKnown(const TGridContent& content)
{
    // Zero means the total is not known. A list that has fetched 500 rows and can fetch more
    // returns 0, since 500 would be taken for the whole.
    db::TDataSet* ds = content.DataSet;
    if (!ds || !ds->Active() || ds->UniDirectional() || ds->CanFetchMore())
        return 0;
    return ds->FetchedCount();
}

} // namespace

void TF_EntryGrid5::B_ExportaClick(db::TComponent*)
{
    db::TComponent* source = PrintSource();
    if (!source)
        return;
    const QStringList filters{siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_ExportaXlsx")),
                              siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_ExportaCsv"))};
    // The suggested name comes from ExportTitle, so it lacks the filter suffix. An empty path
    // means no file was chosen, and nothing is written.
    const QString path = report::CurrentPrintDialogs().ChooseExportFile(
        Dialog(), siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_ExportaTitulo")),
        report::SuggestedSavePath(ExportTitle(), QStringLiteral(".xlsx")), filters);
    if (path.isEmpty())
        return;

    TGridContent content = TGridContent::OfAny(source);
    // Must be counted before the next line, which moves the content into the exporter.
    const int rows = rowsKnown(content);
    TListExport exporter(std::move(content));
    exporter.SheetName = ExportTitle();
    const int language = siLang_F_EntryGrid5->ActiveLanguage();
    exporter.Csv = language == 3 ? report::CsvStyle::ForDecimalPoint() : report::CsvStyle::ForDecimalComma();
    ui::TProgressWindow progress(Dialog(), ExportTitle(), ui::DialogWord(ui::TDialogWord::Cancel, language),
                                 rows);
    const QString written = siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_ExportaLinhas"));
    // The parameter is the number of rows written so far and hides the outer total of the same
    // name. Step's result goes back to the exporter. The captured locals are held by reference, so
    // the callback is good only while this method runs.
    exporter.OnProgress = [&progress, &written](int rows) { return progress.Step(rows, written.arg(rows)); };
    // The format follows from the path itself, not from the filter picked in the dialog. The
    // folder is remembered only after a successful write.
    if (exporter.WriteTo(path, TListExport::FormatOf(path)))
        report::RememberSaveFolder(path);
}
