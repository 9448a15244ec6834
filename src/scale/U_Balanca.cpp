/*
 * Runs the list of scale models: a grid that only displays, with creating, altering and deleting
 * handed to one detail window bound to the same data source. The constructor sets up statements,
 * styles, grid and menu; FormCreate then makes the detail window, which the command handlers use
 * without checking it, and FormDestroy takes it down. The record's defaults and save rules hang on
 * MainTable's own events, so they apply whichever window starts the change. Ex_F_Balanca_Run
 * creates the list and settles who frees it.
 */
#include "U_Balanca.h"

#include "ScaleStatements.h"
#include "U_BalancaDetalhe.h"
#include "U_BalancaHistorico.h"
#include "framework/ToolBand.h"
#include "data/U_ORVEK.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "db/Format.h"
#include "ui/Colors.h"
#include "ui/Application.h"
#include "ui/Lang.h"
#include "ui/MenuItem.h"
#include "ui/MessageDlg.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/CxStyles.h"

#include <memory>

TF_Balanca* F_Balanca = nullptr;
std::function<QDateTime()> LocalClock = [] { return QDateTime::currentDateTime(); };

namespace {

// MainTableBeforePost puts no return after a call to this, so it counts on db::Abort leaving by an
// exception. If that call came back, the remaining checks would run and the record would go on to
// be saved.
void warnAndAbort(const QString& text)
{
    ui::MessageDlg(text, ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
    db::Abort();
}

} // namespace

TF_Balanca::TF_Balanca(db::TComponent* owner) : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_Balanca"));
    SetCaption(QStringLiteral("Balança"));
    // The screen's own caption: it has no other language.
    siLang_F_EntryGrid5->Register({ui::CaptionOf(this)});
    buildStatements();
    buildStyles();
    buildGrid();
    addHistoryCommand();
    B_Localiza->SetVisible(false);
    B_Pesquisa_Principal->SetVisible(false);
    B_Print->SetVisible(false);
    MainTable->AfterInsert = [this](db::TDataSet* ds) { MainTableAfterInsert(ds); };
    MainTable->BeforePost = [this](db::TDataSet* ds) { MainTableBeforePost(ds); };
}

// DoDestroy is called here and not left to a base destructor, because by then a virtual call would
// no longer reach this class's overrides, such as FormDestroy.
TF_Balanca::~TF_Balanca() { DoDestroy(); }

void TF_Balanca::buildStatements()
{
    MainTable->SetSQL(scale_statements::ListSelect());
    UPD_MainTable->InsertSQL = scale_statements::Insert();
    UPD_MainTable->ModifySQL = scale_statements::Update();
    UPD_MainTable->DeleteSQL = scale_statements::Delete();
}

void TF_Balanca::addHistoryCommand()
{
    // In the menu only, before Sair and its separator.
    PopupMenu1->Remove(N2);
    PopupMenu1->Remove(Sair1);
    Historico1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Historico1"), QStringLiteral("&Histórico"),
                               QKeySequence(Qt::Key_F8), nullptr);
    Historico1->OnClick = [this](db::TComponent* s) { Historico1Click(s); };
    PopupMenu1->Add(N2);
    PopupMenu1->Add(Sair1);
    siLang_F_EntryGrid5->Register({ui::CaptionOf(Historico1)});
}

void TF_Balanca::buildStyles()
{
    Main_StyleRepository = new ui::TcxStyleRepository(this);
    Main_StyleRepository->SetName(QStringLiteral("Main_StyleRepository"));
    auto style = [this](int n, const QColor& background, const QColor& text) {
        ui::TcxStyle* s = Main_StyleRepository->CreateStyle(QStringLiteral("cxStyle%1").arg(n));
        s->SetColor(background);
        s->SetTextColor(text);
        ui::TFont font;
        font.Name = QStringLiteral("Verdana");
        font.PixelSize = 11; // 8 pt
        font.Color = text;
        s->SetFont(font);
        return s;
    };
    const QColor white(Qt::white), black(Qt::black), navy(0x0A, 0x24, 0x6A), even(0xF1, 0xF0, 0xED),
        header(0xDE, 0xDE, 0xBC), face(0xD4, 0xD0, 0xC8), grey(Qt::gray), groupBox(0x3A, 0x6E, 0xA5);
    const QColor windowText = ui::clBlack;
    // Two sheets of the same look; the grid takes "Default".
    for (int sheet = 0; sheet < 2; ++sheet) {
        // The first sheet uses cxStyle1 to cxStyle11 and the second, with base 11, cxStyle12 to
        // cxStyle22. That leaves 23 for the single style made after the loop; a twelfth style in a
        // sheet would make these numbers collide.
        const int base = sheet * 11;
        ui::TcxGridTableViewStyleSheet* s =
            Main_StyleRepository->CreateStyleSheet(sheet == 0 ? QStringLiteral("Default") : QStringLiteral("Default2"));
        s->SetCaption(QStringLiteral("Windows Standard"));
        ui::TcxGridTableViewStyles& styles = s->Styles();
        styles.SetContent(style(base + 1, white, black));
        styles.SetContentOdd(style(base + 2, white, black));
        styles.SetContentEven(style(base + 3, even, black));
        styles.SetStyle(ui::TcxGridStyle::Preview, style(base + 4, white, navy));
        styles.SetHeader(style(base + 5, header, windowText));
        styles.SetSelection(style(base + 6, navy, white));
        styles.SetInactive(style(base + 7, navy, white));
        styles.SetFooter(style(base + 8, face, black));
        styles.SetIndicator(style(base + 9, face, black));
        styles.SetGroup(style(base + 10, grey, face));
        styles.SetStyle(ui::TcxGridStyle::GroupByBox, style(base + 11, groupBox, white));
    }
    style(23, white, black);
}

void TF_Balanca::buildGrid()
{
    grdBalanca = new ui::TcxGrid(this);
    grdBalanca->SetName(QStringLiteral("grdBalanca"));
    grdBalanca->SetParent(this);
    grdBalanca->SetAlign(ui::alClient);
    grdBalancaLevel1 = grdBalanca->AddLevel(this);
    grdBalancaLevel1->SetName(QStringLiteral("grdBalancaLevel1"));
    grdBalancaDBTableView1 = new ui::TcxGridDBTableView(this);
    grdBalancaDBTableView1->SetName(QStringLiteral("grdBalancaDBTableView1"));
    grdBalancaLevel1->SetGridView(grdBalancaDBTableView1);
    grdBalancaDBTableView1->DataController().SetDataSource(DS_MainTable);
    // Nothing is changed in the grid itself: a change has to pass through the detail window and
    // its enabling rules.
    grdBalancaDBTableView1->OptionsData().SetInserting(false);
    grdBalancaDBTableView1->OptionsData().SetEditing(false);
    grdBalancaDBTableView1->OptionsData().SetDeleting(false);
    grdBalancaDBTableView1->OptionsView().SetGroupByBox(false);
    grdBalancaDBTableView1->SetPopupMenu(PopupMenu1);
    grdBalancaDBTableView1->OnDblClick = [this](db::TComponent* s) { grdBalancaDBTableView1DblClick(s); };

    // A width of 0 sets none, so the column keeps the width the grid gives it, as Rotina does
    // below.
    auto column = [this](const QString& name, const QString& caption, const QString& field, int width) {
        ui::TcxGridDBColumn* c = grdBalancaDBTableView1->CreateColumn(this);
        c->SetName(name);
        c->SetCaption(caption);
        c->DataBinding().SetFieldName(field);
        if (width > 0)
            c->SetWidth(width);
        c->SetHeaderAlignmentHorz(ui::taCenter);
        return c;
    };
    grdBalancaDBTableView1Column1 = column(QStringLiteral("grdBalancaDBTableView1Column1"), QStringLiteral("Código"),
                                           QStringLiteral("ID_BALANCA"), 107);
    grdBalancaDBTableView1Column2 = column(QStringLiteral("grdBalancaDBTableView1Column2"), QStringLiteral("Nome"),
                                           QStringLiteral("NOME_MODELO_BALANCA"), 299);
    // Shows the description that MainTableBeforePost derives from ROTINA, not the stored letter.
    grdBalancaDBTableView1Column3 = column(QStringLiteral("grdBalancaDBTableView1Column3"), QStringLiteral("Rotina"),
                                           QStringLiteral("DESCRICAO_ROTINA"), 0);
}

void TF_Balanca::FormCreate(db::TComponent* sender)
{
    TF_EntryGrid5::FormCreate(sender);
    // The detail window edits the list's current record through DS_MainTable, so it has no data of
    // its own to keep in step.
    Detalhe = new TF_BalancaDetalhe(this, DS_MainTable);
    Detalhe->DoCreate();
    F_BalancaDetalhe = Detalhe;
    // The name must match the one buildStyles gave the first sheet, since the sheet is looked up
    // by it.
    grdBalancaDBTableView1->Styles().SetStyleSheet(Main_StyleRepository->FindStyleSheet(QStringLiteral("Default")));
}

void TF_Balanca::FormClose(db::TComponent* sender, ui::TCloseAction& action)
{
    TF_EntryGrid5::FormClose(sender, action);
    // Set after the base handler, so that its choice of action does not replace this one. A modal
    // list leaves the flag false, because its caller still owns it.
    if (releaseOnClose_)
        action = ui::caFree;
}

void TF_Balanca::FormDestroy(db::TComponent* sender)
{
    TF_EntryGrid5::FormDestroy(sender);
    // Each global is cleared only while it points to this list's objects: a list opened later has
    // put its own there, and those must stay.
    if (F_BalancaDetalhe == Detalhe)
        F_BalancaDetalhe = nullptr;
    delete Detalhe;
    Detalhe = nullptr;
    if (F_Balanca == this)
        F_Balanca = nullptr;
}

void TF_Balanca::B_NovoClick(db::TComponent*) { Detalhe->NovoRegistro(MainTable); }

void TF_Balanca::B_AlteraClick(db::TComponent* sender)
{
    // The base handler goes first, so if it leaves by an exception the detail window does not
    // open. B_ExcluiClick follows the same order.
    TF_EntryGrid5::B_AlteraClick(sender);
    Detalhe->AlteraRegistro(MainTable);
}

void TF_Balanca::B_ExcluiClick(db::TComponent* sender)
{
    TF_EntryGrid5::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Balanca::grdBalancaDBTableView1DblClick(db::TComponent*)
{
    // A double click does what the button does, so it must also do nothing while the button is
    // disabled.
    if (B_Altera->Enabled())
        B_AlteraClick(B_Altera);
}

// Restoring takes two windows in turn: the history returns the chosen line's values, then the
// detail window opens for alteration and FormShow puts them in. The inner block closes the first
// before the second opens, which is why the values are copied out to a variable declared before
// it.
void TF_Balanca::Historico1Click(db::TComponent*)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    TF_BalancaDetalhe::ValoresColunas restore;
    {
        std::unique_ptr<TF_BalancaHistorico> history(
            ui::CreateForm<TF_BalancaHistorico>(this, MainTable, Detalhe->DescricaoRegistro(MainTable)));
        // Altera opens read-only for a user without the update right.
        history->SetPodeRestaurar(B_Altera->Enabled() && !NoUpdate());
        if (history->ShowModal() != ui::mrOk)
            return;
        restore = history->ValoresRestaurados();
    }
    // Whatever becomes of the alteration, the values wait for no later one.
    struct Forget {
        TF_BalancaDetalhe* detail;
        // Runs on a normal return and on an exception alike. FormShow empties the values when it
        // takes them, so this matters when the detail window never got as far as showing.
        ~Forget() { detail->RestauraAoAbrir({}); }
    } forget{Detalhe};
    // Has to come before B_AlteraClick, because FormShow reads the values while the window opens.
    Detalhe->RestauraAoAbrir(restore);
    B_AlteraClick(B_Altera);
}

void TF_Balanca::MainTableAfterInsert(db::TDataSet* ds)
{
    // The key is drawn on insert and not on saving, so the detail window can already show it.
    ds->FieldByName(QStringLiteral("ID_BALANCA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_BALANCA")));
    ds->FieldByName(QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"))->SetAsFloat(0);
    ds->FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("G"));
    // The lowest value the detail window's spin edit accepts.
    ds->FieldByName(QStringLiteral("CASAS_DECIMAIS_PESO"))->SetAsFloat(1);
    ds->FieldByName(QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"))->SetAsFloat(0);
    ds->FieldByName(QStringLiteral("PROTOCOLO_CAPTURA_PESO"))->SetAsFloat(0);
    // Leaves the sending box unticked, so a new record does not need the two sequence fields.
    ds->FieldByName(QStringLiteral("FORMA_ENVIO_PESO"))->SetAsFloat(0);
}

// Checks the record before it is saved and stops at the first rule broken, with one message. A
// name of spaces alone counts as missing.
void TF_Balanca::MainTableBeforePost(db::TDataSet* ds)
{
    auto field = [ds](const char* name) { return ds->FieldByName(QString::fromLatin1(name)); };
    if (field("NOME_MODELO_BALANCA")->AsString().trimmed().isEmpty())
        warnAndAbort(QStringLiteral("É Necessário Informar o Nome da Balança!"));
    if (field("QUANTIDADE_VERIFICACAO_PESO")->AsFloat() < 0)
        warnAndAbort(QStringLiteral("É Necessário Informar a Quantidade Variação de Peso Maior ou Igual a Zero!"));
    // Comes before the description is derived, so the two agree: with protocol 2, a record set to
    // F is saved as G and "Genérica", while with protocol 0 it stays F and "Fixa".
    if (field("PROTOCOLO_CAPTURA_PESO")->AsFloat() == 2)
        field("ROTINA")->SetAsString(QStringLiteral("G"));
    field("DESCRICAO_ROTINA")
        ->SetAsString(field("ROTINA")->AsString() == QLatin1String("G") ? QStringLiteral("Genérica")
                                                                        : QStringLiteral("Fixa"));
    // The checks below apply only when the sequence is sent, so a rule meant for every record must
    // stand above this return.
    if (field("FORMA_ENVIO_PESO")->AsFloat() != 1)
        return;
    if (field("POSICAO_INICIO_SEQ_PESAGEM")->AsFloat() <= 0)
        warnAndAbort(QStringLiteral("É Necessário Informar o campo Início Indicador Pesagem!"));
    if (field("TAMANHO_SEQ_PESAGEM")->AsFloat() <= 0)
        warnAndAbort(QStringLiteral("É Necessário Informar o campo Tamanho Indicador Pesagem!"));
}

void Ex_F_Balanca_Run(bool modal)
{
    auto* list = ui::Application()->CreateForm<TF_Balanca>();
    F_Balanca = list;
    // Frees the list on every way out, exceptions included, until release() gives it up.
    std::unique_ptr<TF_Balanca> owned(list);
    const double server = db::DateTimeToDays(DataHoraServidor());
    const double local = db::DateTimeToDays(LocalClock());
    if (!modal) {
        list->SetReleaseOnClose(true);
        list->Show();
        // Released only after Show has succeeded; from then on the list frees itself through
        // FormClose.
        owned.release();
        return;
    }
    // The clocks are in days, so 0.125 is 3 hours: with the server at 12:00, a local 14:59 opens
    // the list and 15:01 ends with the warning.
    if (server - 0.125 > local || server + 0.125 < local) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), ui::mtWarning,
                       ui::TMsgDlgButtons{ui::mbOK});
        return;
    }
    list->ShowModal();
}
