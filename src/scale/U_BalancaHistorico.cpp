/*
 * Shows the recorded changes of one ID_BALANCA in an upper grid and, below it, the values before
 * and after the change of the chosen line. The constructor reads the key from the caller's record
 * and builds the controls, but queries nothing: FormShow fills the user list and then runs Filtra,
 * which composes and opens the change query from the dates and user on screen. Scrolling in that
 * result reopens the value query for the line reached and decides whether Restaura is offered.
 * Restoring writes nothing to the database; it collects the earlier values in restored_ and closes
 * with mrOk, leaving the caller to apply them.
 */
#include "U_BalancaHistorico.h"

#include "data/SuiteObjects.h"
#include "data/U_Datamodule_Library.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "listing/U_Listagem5.h"
#include "report/TQRLabel.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Colors.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Lang.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/MessageDlg.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/CxStyles.h"

#include <QDate>
#include <memory>

TF_BalancaHistorico* F_BalancaHistorico = nullptr;

namespace {

constexpr int WindowWidth = 860;
// QDate takes MM for months and mm for minutes, so the capitals matter. The whole text must match:
// 05/03/2024 is 5 March, while 2024-03-05 is no date.
const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// While the listing walks the lines, the values pane does not follow.
struct Printing {
    // The destructor lowers the flag again, so it also comes down when building or previewing the
    // listing throws. It sets false rather than the earlier value, so guards on the same flag must
    // not be nested.
    explicit Printing(bool& flag) : flag_(flag) { flag_ = true; }
    ~Printing() { flag_ = false; }
    bool& flag_;
};

} // namespace

// The build steps run in this order because buildTranslations registers the captions of buttons,
// menu items and labels and titles the grid columns, so all of them must exist by then.
// description_ is set in the initializer list because buildFilter already shows it.
TF_BalancaHistorico::TF_BalancaHistorico(db::TComponent* owner, db::TDataSet* record, const QString& description)
    : TF_Single_Form5(owner), description_(description)
{
    SetName(QStringLiteral("F_BalancaHistorico"));
    SetCaption(QStringLiteral("Histórico"));
    SetClientWidth(WindowWidth);
    SetClientHeight(560);
    SetBorderStyle(ui::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    SetPosition(ui::poScreenCenter);
    // With no record, or a closed or empty one, key_ stays a null QVariant and the queries are
    // later bound to that.
    if (record && record->Active() && !record->IsEmpty())
        key_ = record->FieldByName(QStringLiteral("ID_BALANCA"))->Value();
    buildCommands();
    buildFilter();
    buildGrids();
    buildTranslations();
    F_BalancaHistorico = this;
}

TF_BalancaHistorico::~TF_BalancaHistorico()
{
    // A window made later may have taken the global over. Only the window it still points to
    // clears it, so the newer one's pointer survives.
    if (F_BalancaHistorico == this)
        F_BalancaHistorico = nullptr;
    DoDestroy();
}

// ------------------------------------------------------------------ building

void TF_BalancaHistorico::buildCommands()
{
    B_Filtra = band_.AddButton(this, QStringLiteral("B_Filtra"), QStringLiteral("&Filtra"),
                               QStringLiteral("Mostrar as alterações do período e do usuário escolhidos"), true);
    B_Imprime = band_.AddButton(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir as alterações mostradas"), true);
    B_Restaura = band_.AddButton(this, QStringLiteral("B_Restaura"), QStringLiteral("&Restaura"),
                                 QStringLiteral("Voltar os campos desta alteração aos valores anteriores"), true);
    B_Filtra->OnClick = [this](db::TComponent* s) { B_FiltraClick(s); };
    B_Imprime->OnClick = [this](db::TComponent* s) { B_ImprimeClick(s); };
    B_Restaura->OnClick = [this](db::TComponent* s) { B_RestauraClick(s); };
    Filtra1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Filtra1"), QStringLiteral("&Filtra"),
                            QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtra);
    Imprime1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                             QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    Restaura1 = AddButtonItem(this, PopupMenu3, QStringLiteral("Restaura1"), QStringLiteral("&Restaura"),
                              QKeySequence(Qt::CTRL | Qt::Key_R), B_Restaura);
}

void TF_BalancaHistorico::buildFilter()
{
    pnlFiltro = new ui::TPanel(this);
    pnlFiltro->SetName(QStringLiteral("pnlFiltro"));
    pnlFiltro->SetParent(this);
    pnlFiltro->SetBevelOuter(ui::bvNone);
    pnlFiltro->SetAlign(ui::alTop);
    pnlFiltro->SetHeight(58);

    // The form owns each label, which is how buildTranslations finds it among the form's
    // components; the panel is only where it is displayed.
    auto label = [this](const QString& name, const QString& caption, int left, int top) {
        auto* l = new ui::TLabel(this);
        l->SetName(name);
        l->SetParent(pnlFiltro);
        l->SetCaption(caption);
        l->SetLeft(left);
        l->SetTop(top);
        return l;
    };
    auto* registro = label(QStringLiteral("lblRegistro"), description_, 10, 6);
    ui::TFont bold = registro->Font();
    bold.Bold = true;
    bold.Color = ui::clNavy;
    registro->SetFont(bold);
    // Sized for the whole name in bold, not for the regular text it had.
    registro->SetAutoSize(false);
    registro->SetBounds(10, 6, WindowWidth - 20, 16);

    label(QStringLiteral("lblDe"), QStringLiteral("Período de"), 10, 33);
    edtDe = new ui::TEdit(this);
    edtDe->SetName(QStringLiteral("edtDe"));
    edtDe->SetParent(pnlFiltro);
    edtDe->SetBounds(90, 30, 90, 21);
    // Ten characters is exactly the length of a date in DateFormat: 2 + 1 + 2 + 1 + 4.
    edtDe->SetMaxLength(10);
    label(QStringLiteral("lblAte"), QStringLiteral("até"), 190, 33);
    edtAte = new ui::TEdit(this);
    edtAte->SetName(QStringLiteral("edtAte"));
    edtAte->SetParent(pnlFiltro);
    edtAte->SetBounds(220, 30, 90, 21);
    edtAte->SetMaxLength(10);
    label(QStringLiteral("lblUsuario"), QStringLiteral("Usuário"), 330, 33);
    cbUsuario = new ui::TComboBox(this);
    cbUsuario->SetName(QStringLiteral("cbUsuario"));
    cbUsuario->SetParent(pnlFiltro);
    cbUsuario->SetBounds(390, 30, 180, 21);
    // Choosing a user shows that user's changes at once; the dates are
    // typed, so they wait for Filtra (or Enter on the last one).
    cbUsuario->OnChange = [this](db::TComponent*) {
        // Before the first Filtra the query is closed, and a change of the combo box then reads
        // nothing.
        if (Q_Historico->Active())
            Filtra();
    };
}

void TF_BalancaHistorico::buildGrids()
{
    Q_Historico = new db::TQuery(this);
    Q_Historico->SetName(QStringLiteral("Q_Historico"));
    Q_Historico->SetDatabaseName(suite_sql::DataBase);
    Q_Historico->AfterScroll = [this](db::TDataSet* ds) { Q_HistoricoAfterScroll(ds); };
    DS_Historico = new db::TDataSource(this);
    DS_Historico->SetName(QStringLiteral("DS_Historico"));
    DS_Historico->SetDataSet(Q_Historico);

    Q_Valores = new db::TQuery(this);
    Q_Valores->SetName(QStringLiteral("Q_Valores"));
    Q_Valores->SetDatabaseName(suite_sql::DataBase);
    // This statement is fixed and only its ID_HISTORICO parameter changes from line to line. The
    // statement of Q_Historico depends on the filters in use, so Filtra sets it before every read.
    Q_Valores->SetSQL(history_statements::ValuesSelect());
    DS_Valores = new db::TDataSource(this);
    DS_Valores->SetName(QStringLiteral("DS_Valores"));
    DS_Valores->SetDataSet(Q_Valores);

    // The pointers are taken by reference so that one helper fills the members of either grid.
    // Editing, inserting and deleting are switched off because the history is only read here.
    auto grid = [this](ui::TcxGrid*& target, ui::TcxGridLevel*& level, ui::TcxGridDBTableView*& view,
                       const QString& name, db::TDataSource* source) {
        target = new ui::TcxGrid(this);
        target->SetName(name);
        target->SetParent(this);
        level = target->AddLevel(this);
        level->SetName(name + QStringLiteral("Level1"));
        view = new ui::TcxGridDBTableView(this);
        view->SetName(name + QStringLiteral("DBTableView1"));
        level->SetGridView(view);
        view->DataController().SetDataSource(source);
        view->OptionsData().SetEditing(false);
        view->OptionsData().SetInserting(false);
        view->OptionsData().SetDeleting(false);
        view->OptionsView().SetGroupByBox(false);
    };
    // The order of the calls gives each column its index, and buildTranslations assigns the
    // headings by that index. A column added or moved here needs the same change in the lists of
    // ids there.
    auto column = [this](ui::TcxGridDBTableView* view, const char* field, int width) {
        ui::TcxGridDBColumn* c = view->CreateColumn(this);
        c->SetName(view->Name() + QLatin1String(field));
        c->DataBinding().SetFieldName(QLatin1String(field));
        c->SetWidth(width);
        c->SetHeaderAlignmentHorz(ui::taCenter);
        return c;
    };

    // The values pane first, at the bottom; the lines take the rest.
    grid(grdValores, grdValoresLevel1, tvValores, QStringLiteral("grdValores"), DS_Valores);
    grdValores->SetAlign(ui::alBottom);
    grdValores->SetHeight(230);
    column(tvValores, "CAMPO", 250);
    column(tvValores, "ANTERIOR", 290);
    column(tvValores, "NOVO", 290);
    // Headers follow the sort marks only; the columns keep the table's order.
    tvValores->OptionsCustomize().SetColumnSorting(false);
    stlAlterado = new ui::TcxStyle(this);
    stlAlterado->SetName(QStringLiteral("stlAlterado"));
    stlAlterado->SetColor(QColor(0xFF, 0xF2, 0xB3));
    ui::TFont changed = ui::DefaultFont();
    changed.Bold = true;
    changed.Color = QColor(0x80, 0x00, 0x00);
    stlAlterado->SetFont(changed);
    stlAlterado->SetTextColor(changed.Color);
    // The style is asked for any row, not just the current one, so ALTERADO is read by row number
    // without moving the query. This takes the grid's row for the query's row, which is one reason
    // sorting stays off. A closed query or a row not fetched yet gets the plain style.
    tvValores->OnGetContentStyle = [this](ui::TcxGridDBTableView*, int row, ui::TcxGridDBColumn*) -> ui::TcxStyle* {
        db::TField* alterado = Q_Valores->FindField(QStringLiteral("ALTERADO"));
        if (!alterado || row < 0 || row >= Q_Valores->FetchedCount())
            return nullptr;
        return Q_Valores->ValueAt(row, alterado->Index()).toDouble() > 0 ? stlAlterado : nullptr;
    };

    grid(grdHistorico, grdHistoricoLevel1, tvHistorico, QStringLiteral("grdHistorico"), DS_Historico);
    grdHistorico->SetAlign(ui::alClient);
    column(tvHistorico, "MOMENTO", 130);
    column(tvHistorico, "USUARIO", 100);
    column(tvHistorico, "ESTACAO", 120);
    column(tvHistorico, "OPERACAO_TEXTO", 90);
    // The last column takes what the others leave: 130 + 100 + 120 + 90 is 440, so it gets 860 -
    // 440 - 24 = 396.
    column(tvHistorico, "CAMPOS_TEXTO", WindowWidth - (130 + 100 + 120 + 90) - 24);
    // The newest change comes first; a title click must not reorder what
    // the database ordered.
    tvHistorico->OptionsCustomize().SetColumnSorting(false);
}

void TF_BalancaHistorico::buildTranslations()
{
    siLang_F_BalancaHistorico = new ui::TsiLang(this);
    siLang_F_BalancaHistorico->SetName(QStringLiteral("siLang_F_BalancaHistorico"));
    siLang_F_BalancaHistorico->AddContext(QStringLiteral("TF_Single_Form5"));
    // The filter labels are gathered by walking the components instead of naming each one.
    // lblRegistro is left out by its name because it shows the record's description, which is data
    // and has no translation.
    QList<db::TComponent*> labels;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* label = dynamic_cast<ui::TLabel*>(Components(i));
            label && label->Name() != QLatin1String("lblRegistro"))
            labels << label;
    siLang_F_BalancaHistorico->Register({
        ui::CaptionOf(this),
        ui::CaptionOf(B_Filtra),
        ui::HintOf(B_Filtra),
        ui::CaptionOf(Filtra1),
        ui::CaptionOf(B_Imprime),
        ui::HintOf(B_Imprime),
        ui::CaptionOf(Imprime1),
        ui::CaptionOf(B_Restaura),
        ui::HintOf(B_Restaura),
        ui::CaptionOf(Restaura1),
        ui::CaptionOf(B_Sair),
        ui::CaptionOf(Sair1),
#define TEXT(id, pt) ui::NamedString(QStringLiteral(id), QStringLiteral(pt))
        TEXT("IDS_Todos", "(Todos)"),
        TEXT("IDS_Inclusao", "Inclusão"),
        TEXT("IDS_Alteracao", "Alteração"),
        TEXT("IDS_Exclusao", "Exclusão"),
        TEXT("IDS_Momento", "Data/Hora"),
        TEXT("IDS_Usuario", "Usuário"),
        TEXT("IDS_Estacao", "Estação"),
        TEXT("IDS_Operacao", "Operação"),
        TEXT("IDS_CamposAlterados", "Campos Alterados"),
        TEXT("IDS_Campo", "Campo"),
        TEXT("IDS_ValorAnterior", "Valor Anterior"),
        TEXT("IDS_ValorNovo", "Valor Novo"),
        TEXT("IDS_DataInvalida", "\"%1\" não é uma data: informe o dia como dd/mm/aaaa."),
        TEXT("IDS_PeriodoInvalido", "O fim do período é anterior ao início."),
        TEXT("IDS_Titulo", "Histórico "),
#undef TEXT
    });
    for (db::TComponent* label : labels)
        siLang_F_BalancaHistorico->Register({ui::CaptionOf(label)});
    // The data module's dispatcher is preferred and the main one is the fallback. With neither, no
    // dispatcher is attached.
    if (DataModule_Library)
        siLang_F_BalancaHistorico->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
    else if (ui::TsiLangDispatcher* main = ui::TsiLangDispatcher::Main())
        siLang_F_BalancaHistorico->SetLangDispatcher(main);

    // Runs after the texts are registered, since text() looks the headings up by id. The ids must
    // stand in the order in which buildGrids created the columns.
    const auto headings = [this](ui::TcxGridDBTableView* view, const QList<const char*>& ids) {
        for (int index = 0; index < ids.size(); ++index)
            view->Columns(index)->SetCaption(text(ids[index]));
    };
    headings(tvHistorico, {"IDS_Momento", "IDS_Usuario", "IDS_Estacao", "IDS_Operacao", "IDS_CamposAlterados"});
    headings(tvValores, {"IDS_Campo", "IDS_ValorAnterior", "IDS_ValorNovo"});
}

QString TF_BalancaHistorico::text(const char* id) const
{
    return siLang_F_BalancaHistorico->GetText(QString::fromLatin1(id));
}

// ------------------------------------------------------------------ events

void TF_BalancaHistorico::FormShow(db::TComponent* sender)
{
    // The users come before Filtra because Filtra reads the chosen user from the list. The list
    // starts at its first entry and the dates are empty unless already set, so the first read is
    // normally unfiltered.
    TF_Single_Form5::FormShow(sender);
    fillUsers();
    Filtra();
}

void TF_BalancaHistorico::fillUsers()
{
    // The entry for all users has to stay at index 0: Filtra takes only an index above 0 as a user
    // to filter by.
    QStringList users = {text("IDS_Todos")};
    // The query has no owner, so the unique_ptr alone frees it, also when Open throws.
    std::unique_ptr<db::TQuery> query(new db::TQuery(nullptr));
    query->SetDatabaseName(suite_sql::DataBase);
    query->SetSQL(history_statements::UsersSelect());
    query->ParamByName(QStringLiteral("ID_BALANCA")).SetValue(key_);
    query->Open();
    for (; !query->Eof(); query->Next())
        users << query->Fields(0)->AsString();
    // Filling the list is no choice of the user's: it filters nothing.
    const ui::TNotifyEvent onChange = cbUsuario->OnChange;
    cbUsuario->OnChange = nullptr;
    cbUsuario->SetItems(users);
    cbUsuario->SetItemIndex(0);
    cbUsuario->OnChange = onChange;
}

// The result is midnight at the start of the typed day. An empty box gives an invalid QDateTime,
// which Filtra reads as no limit on that side.
QDateTime TF_BalancaHistorico::typedDate(ui::TEdit* edit) const
{
    const QString typed = edit->Text().trimmed();
    if (typed.isEmpty())
        return {};
    const QDate date = QDate::fromString(typed, DateFormat);
    if (!date.isValid()) {
        ui::MessageDlg(text("IDS_DataInvalida").arg(typed), ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
        if (edit->CanFocus())
            edit->SetFocus();
        db::Abort();
    }
    return QDateTime(date, QTime(0, 0));
}

void TF_BalancaHistorico::Filtra()
{
    // Both dates are read and compared before Q_Historico is closed, so a wrong entry ends the
    // action with the earlier lines still on screen.
    const QDateTime from = typedDate(edtDe);
    const QDateTime until = typedDate(edtAte);
    // Equal dates pass: 05/03/2024 to 05/03/2024 asks for the changes of that one day.
    if (from.isValid() && until.isValid() && until < from) {
        ui::MessageDlg(text("IDS_PeriodoInvalido"), ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
        db::Abort();
    }
    const QString user = cbUsuario->ItemIndex() > 0 ? cbUsuario->Text() : QString();
    // The flags tell ChangesSelect which conditions are in use. The parameters below are bound
    // under the same flags, so the two must change together.
    history_statements::Filters filters;
    filters.From = from.isValid();
    filters.Until = until.isValid();
    filters.User = !user.isEmpty();

    ui::TWaitCursor wait;
    Q_Historico->Close();
    Q_Historico->SetSQL(history_statements::ChangesSelect(
        {text("IDS_Inclusao"), text("IDS_Alteracao"), text("IDS_Exclusao")}, filters));
    Q_Historico->ParamByName(QStringLiteral("ID_BALANCA")).SetValue(key_);
    // The whole last day counts: up to the next day's start.
    if (filters.From)
        Q_Historico->ParamByName(QStringLiteral("DE")).SetAsDateTime(from);
    // An end typed as 10/03/2024 is bound as 11/03/2024 00:00, so that a change made at 23:59 on
    // the 10th still counts.
    if (filters.Until)
        Q_Historico->ParamByName(QStringLiteral("ATE")).SetAsDateTime(until.addDays(1));
    if (filters.User)
        Q_Historico->ParamByName(QStringLiteral("USUARIO")).SetAsString(user);
    Q_Historico->Open();
    // Called outright so that the values pane and Restaura match the new result even if opening it
    // raised no scroll event, as may happen when it is empty.
    Q_HistoricoAfterScroll(Q_Historico);
}

// Closing Q_Valores first means that an empty history leaves the values pane empty instead of
// showing those of an earlier line. The state of Restaura is worked out again for every line,
// since it depends on the line's operation.
void TF_BalancaHistorico::Q_HistoricoAfterScroll(db::TDataSet*)
{
    if (printing_)
        return;
    Q_Valores->Close();
    if (Q_Historico->Active() && !Q_Historico->IsEmpty()) {
        Q_Valores->ParamByName(QStringLiteral("ID_HISTORICO"))
            .SetValue(Q_Historico->FieldByName(QStringLiteral("ID_HISTORICO"))->Value());
        Q_Valores->Open();
    }
    enableRestore();
}

void TF_BalancaHistorico::SetPodeRestaurar(bool on)
{
    // Kept in a member because the permission has to be combined with the operation again each
    // time the line changes.
    mayRestore_ = on;
    enableRestore();
}

void TF_BalancaHistorico::enableRestore()
{
    // Only an alteration has earlier values to go back to.
    const bool alteration = Q_Historico->Active() && !Q_Historico->IsEmpty() &&
                            Q_Historico->FieldByName(QStringLiteral("OPERACAO"))->AsString() == QLatin1String("A");
    B_Restaura->SetEnabled(mayRestore_ && alteration);
    Restaura1->SetEnabled(mayRestore_ && alteration);
}

void TF_BalancaHistorico::B_FiltraClick(db::TComponent*) { Filtra(); }

void TF_BalancaHistorico::B_ImprimeClick(db::TComponent*)
{
    std::unique_ptr<TF_Listagem5> listing(new TF_Listagem5(ui::Application()));
    {
        // The inner block ends the guard before Q_HistoricoAfterScroll is called below; with the
        // flag still up that call would return at once.
        Printing printing(printing_);
        listing->CriaRelatorio(tvHistorico);
        listing->QRLabel1->SetCaption(text("IDS_Titulo") + description_);
        listing->Preview();
    }
    // The listing may have left another line current while the values pane stood still, so the
    // pane and Restaura are brought to the line where it ended.
    Q_HistoricoAfterScroll(Q_Historico);
}

void TF_BalancaHistorico::B_RestauraClick(db::TComponent*)
{
    // The button is enabled only on an alteration in an open, non-empty history. The code below
    // reads the current line and counts on that, however the handler was called.
    if (!B_Restaura->Enabled())
        return;
    restored_.clear();
    std::unique_ptr<db::TQuery> earlier(new db::TQuery(nullptr));
    earlier->SetDatabaseName(suite_sql::DataBase);
    earlier->SetSQL(history_statements::EarlierValuesSelect());
    earlier->ParamByName(QStringLiteral("ID_HISTORICO"))
        .SetValue(Q_Historico->FieldByName(QStringLiteral("ID_HISTORICO"))->Value());
    earlier->Open();
    // Without a row of earlier values the window stays open and restored_ stays empty.
    if (earlier->IsEmpty())
        return;
    // The names are separated by commas. Skipping empty parts makes an empty text give no columns
    // at all rather than one without a name.
    const QStringList changed = Q_Historico->FieldByName(QStringLiteral("CAMPOS_ALTERADOS"))
                                    ->AsString()
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& column : changed) {
        // The key names the record; it is never edited.
        if (column == QLatin1String("ID_BALANCA"))
            continue;
        // The earlier value of a column stands in the field of the same name after ANTERIOR_. A
        // column without such a field is passed over, while a null earlier value is handed back as
        // null.
        if (db::TField* before = earlier->FindField(QStringLiteral("ANTERIOR_") + column))
            restored_.append({column, before->Value()});
    }
    SetModalResult(ui::mrOk);
}
