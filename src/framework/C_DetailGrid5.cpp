#include "C_DetailGrid5.h"

#include "LockedOperation.h"

#include "ClauseMarkers.h"
#include "EnterKey.h"
#include "ToolBand.h"
#include "data/SuiteObjects.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "db/QueryRecordCheck.h"
#include "db/Transaction.h"
#include "ui/Guard.h"
#include "ui/Lang.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/MessageDlg.h"
#include "ui/Panel.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include "ui/ToolButton.h"
#include "ui/WaitCursor.h"
#include "ui/data/CxDBSpinEdit.h"
#include "ui/data/DBCheckBox.h"
#include "ui/data/DBComboBox.h"
#include "ui/data/DBEdit.h"
#include "ui/data/DBRadioGroup.h"
#include "ui/data/DBGrid.h"

#include <QDialog>
#include <QTimer>
#include <optional>

namespace {

// The operation in front of a lock's message, matched by the suite's wording.
const QString SaveFailed = QStringLiteral("Save failed");
const QString DeleteFailed = QStringLiteral("Delete failed");

} // namespace

TF_DetailGrid5::TF_DetailGrid5(db::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("F_DetailGrid5"));
    SetCaption(QStringLiteral("F_DetailGrid5"));
    SetClientWidth(525);
    SetClientHeight(347);
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    SetPosition(ui::poScreenCenter);
    SetFont(ui::DefaultFont());
    SetKeyPreview(true);

    PopupMenu1 = new ui::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Novo1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                          QKeySequence(Qt::Key_Insert), nullptr);
    Grava1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                           QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    N1 = AddSeparatorItem(this, PopupMenu1, QStringLiteral("N1"));
    Sair1 = AddButtonItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                          QKeySequence(Qt::Key_Escape), nullptr);
    // A second menu with no action here; a derived screen may attach it.
    PopupMenu2 = new ui::TPopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Adiciona1 = AddButtonItem(this, PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                              QKeySequence(Qt::Key_Insert), nullptr);
    Modifica1 = AddButtonItem(this, PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                              QKeySequence(Qt::Key_Return), nullptr);
    Exclui1 = AddButtonItem(this, PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete), nullptr);
    buildToolBand();
    buildTranslations();
    SetPopupMenu(PopupMenu1);

    OnCreate = [this](db::TComponent* s) { FormCreate(s); };
    OnShow = [this](db::TComponent* s) { FormShow(s); };
    OnActivate = [this](db::TComponent* s) { FormActivate(s); };
    OnClose = [this](db::TComponent* s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](db::TComponent* s, QChar& key) { FormKeyPress(s, key); };
}

TF_DetailGrid5::~TF_DetailGrid5() { DoDestroy(); }

void TF_DetailGrid5::buildToolBand()
{
    const TToolBand band = TToolBand::Build(this, this);
    Panel_ToolBar = band.Panel_ToolBar;
    Panel_TopToolBar = band.Panel_TopToolBar;
    ToolBar1 = band.ToolBar1;
    Bevel_Panel = band.Bevel_Panel;
    Template_Separator1 = band.AddGap(this, QStringLiteral("Template_Separator1"), 5, false);
    B_Novo = band.AddButton(this, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                            QStringLiteral("Gravar e inserir um registro"), true);
    B_Grava = band.AddButton(this, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                             QStringLiteral("Gravar e fechar a tela"), true);
    Template_Separator2 = band.AddGap(this, QStringLiteral("Template_Separator2"), 8, true);
    B_Sair = band.AddButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                            true);
    B_Novo->OnClick = [this](db::TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](db::TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](db::TComponent* s) { B_SairClick(s); };
    Novo1->OnClick = [this](db::TComponent*) { B_Novo->Click(); };
    Grava1->OnClick = [this](db::TComponent*) { B_Grava->Click(); };
    Sair1->OnClick = [this](db::TComponent*) { B_Sair->Click(); };
}

void TF_DetailGrid5::buildTranslations()
{
    siLang_F_DetailGrid5 = new ui::TsiLang(this);
    siLang_F_DetailGrid5->SetName(QStringLiteral("siLang_F_DetailGrid5"));
    siLang_F_DetailGrid5->AddContext(QStringLiteral("TF_DetailGrid5"));
    siLang_F_DetailGrid5->Register({
        ui::CaptionOf(this),
        ui::CaptionOf(B_Novo),
        ui::CaptionOf(Novo1),
        ui::CaptionOf(B_Grava),
        ui::CaptionOf(Grava1),
        ui::CaptionOf(B_Sair),
        ui::CaptionOf(Sair1),
        ui::CaptionOf(Adiciona1),
        ui::CaptionOf(Modifica1),
        ui::CaptionOf(Exclui1),
        ui::NamedString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?")),
        ui::NamedString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?")),
        ui::NamedString(QStringLiteral("IDS_2"),
                        QStringLiteral("O registro foi alterado por outro usuário depois que você o abriu e não foi "
                                       "gravado, para não desfazer a alteração dele. Suas alterações continuam na "
                                       "tela. Deseja recarregar o registro para ver a versão do outro usuário? "
                                       "Suas alterações serão substituídas por ela.")),
        ui::NamedString(QStringLiteral("IDS_3"),
                        QStringLiteral("O registro foi excluído por outro usuário depois que você o abriu e não pode "
                                       "mais ser gravado. Suas alterações continuam na tela até que você a feche.")),
        ui::NamedString(QStringLiteral("IDS_4"),
                        QStringLiteral("O registro foi alterado por outro usuário depois que você o abriu e não foi "
                                       "excluído. Deseja recarregar o registro para ver a versão do outro "
                                       "usuário?")),
        ui::NamedString(QStringLiteral("IDS_5"), QStringLiteral("O registro já foi excluído por outro usuário.")),
    });
    if (DataModule_Library)
        siLang_F_DetailGrid5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

// ------------------------------------------------------------------ rights and saved states

void TF_DetailGrid5::readRights()
{
    const TRights rights = ReadRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

namespace {

// The data-aware controls whose values a read-only showing keeps: their
// read-only setting, or nothing for any other component.
template <class Control> std::optional<bool> readOnlyIf(db::TComponent* c)
{
    if (auto* control = dynamic_cast<Control*>(c))
        return control->ReadOnly();
    return std::nullopt;
}

template <class Control> bool setReadOnlyIf(db::TComponent* c, bool readOnly)
{
    auto* control = dynamic_cast<Control*>(c);
    if (control)
        control->SetReadOnly(readOnly);
    return control != nullptr;
}

std::optional<bool> dataControlReadOnly(db::TComponent* c)
{
    for (auto read : {readOnlyIf<ui::TDBEdit>, readOnlyIf<ui::TDBCheckBox>, readOnlyIf<ui::TCustomDBRadioGroup>,
                      readOnlyIf<ui::TcxDBSpinEdit>, readOnlyIf<ui::TDBComboBox>})
        if (const std::optional<bool> readOnly = read(c))
            return readOnly;
    return std::nullopt;
}

void setDataControlReadOnly(db::TComponent* c, bool readOnly)
{
    for (auto set : {setReadOnlyIf<ui::TDBEdit>, setReadOnlyIf<ui::TDBCheckBox>, setReadOnlyIf<ui::TCustomDBRadioGroup>,
                     setReadOnlyIf<ui::TcxDBSpinEdit>, setReadOnlyIf<ui::TDBComboBox>})
        if (set(c, readOnly))
            return;
}

} // namespace

void TF_DetailGrid5::restoreSavedStates()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<size_t>(i)];
        if (i == 0) {
            OnShow = saved.OnShow;
            continue;
        }
        if (saved.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<ui::TSpeedButton*>(saved.SavedObject)->SetEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String("TMenuItem"))
            static_cast<ui::TMenuItem*>(saved.SavedObject)->SetEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String("TDBGrid"))
            static_cast<ui::TDBGrid*>(saved.SavedObject)->SetReadOnly(saved.ReadOnly);
        else
            setDataControlReadOnly(saved.SavedObject, saved.ReadOnly);
    }
    if (SavedObjectsCount > 0)
        SetCaption(captionBeforeReadOnly_);
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::enterReadOnlyMode()
{
    // States left from an earlier read-only showing go back first, so that
    // what is saved now is what the screen really had.
    restoreSavedStates();
    Show();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    const int last = static_cast<int>(SavedObjects.size());
    for (int i = 0; i < ComponentCount() && SavedObjectsCount < last; ++i) {
        db::TComponent* c = Components(i);
        const QString cls = c->ClassName();
        TSavedObject entry;
        entry.SavedObject = c;
        entry.SavedClass = cls;
        if (cls == QLatin1String("TSpeedButton") && c != B_Sair) {
            auto* button = static_cast<ui::TSpeedButton*>(c);
            entry.Enabled = button->Enabled();
            button->SetEnabled(false);
        } else if (cls == QLatin1String("TMenuItem") && c != Sair1) {
            auto* item = static_cast<ui::TMenuItem*>(c);
            entry.Enabled = item->Enabled();
            item->SetEnabled(false);
        } else if (cls == QLatin1String("TDBGrid")) {
            auto* grid = static_cast<ui::TDBGrid*>(c);
            entry.ReadOnly = grid->ReadOnly();
            grid->SetReadOnly(true);
        } else if (const std::optional<bool> readOnly = dataControlReadOnly(c)) {
            // Typing, ticking or choosing that would be thrown away is not
            // taken at all.
            entry.ReadOnly = *readOnly;
            setDataControlReadOnly(c, true);
        } else {
            continue;
        }
        SavedObjects[static_cast<size_t>(SavedObjectsCount++)] = entry;
    }
    // The window says why nothing can be changed.
    captionBeforeReadOnly_ = Caption();
    SetCaption(captionBeforeReadOnly_ + QStringLiteral(" - somente consulta (sem direito de alteração)"));
    SaveObjectsNow = false;
}

bool TF_DetailGrid5::maySaveRecord() const
{
    // A user who may insert but not alter still saves the new record typed
    // in: closing asks before throwing it away.
    return MainTable->State() == db::TDataSetState::dsInsert ? !NO_Insert : !NO_Update;
}

void TF_DetailGrid5::cancelWhatWasLeft()
{
    if (MainTable && MainTable->Editing())
        MainTable->Cancel();
}

// ------------------------------------------------------------------ entry operations

void TF_DetailGrid5::NovoRegistro(db::TQuery* MTable)
{
    MainTable = MTable;
    readRights();
    restoreSavedStates();
    try {
        Novo();
    } catch (...) {
        // A new record whose defaults failed (no key from its sequence) is
        // not left half-made in the list.
        cancelWhatWasLeft();
        throw;
    }
    ShowModal();
    cancelWhatWasLeft();
}

void TF_DetailGrid5::AlteraRegistro(db::TQuery* MTable)
{
    MainTable = MTable;
    readRights();
    // Every alteration starts from the screen's own states, so a user with
    // the update right never finds the commands disabled by an earlier
    // read-only showing.
    restoreSavedStates();
    SaveObjectsNow = NO_Update;
    Altera();
    // The read-only mode comes with the window's activation; where nothing
    // activates it (no window manager), it comes as soon as the window is
    // up, so the commands are never left enabled for a user without the
    // right.
    if (SaveObjectsNow)
        QTimer::singleShot(0, Dialog(), [this] {
            ui::Guarded(this, [this] {
                if (SaveObjectsNow)
                    FormActivate(this);
            });
        });
    ShowModal();
    cancelWhatWasLeft();
}

void TF_DetailGrid5::ExcluiRegistro(db::TQuery* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = askDelete(MTable);
    if (Retorno != ui::mrYes)
        return;
    MainTable = MTable;
    try {
        db::TTransaction transaction(MainTable->Database());
        try {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            OnCommit(true);
            transaction.Commit();
        } catch (...) {
            transaction.Rollback();
            Cancela();
            throw;
        }
    } catch (...) {
        refuseChangedRecord(QStringLiteral("IDS_4"), QStringLiteral("IDS_5"));
        RethrowNamingLockedOperation(DeleteFailed);
    }
    MainTable->CommitUpdates();
}

QString TF_DetailGrid5::DescricaoRegistro(db::TDataSet*) const { return QString(); }

ui::TModalResult TF_DetailGrid5::askDelete(db::TDataSet* record) const
{
    // The user sees which record goes, and a hurried Enter keeps it.
    const QString question = siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0"));
    const QString description = DescricaoRegistro(record);
    ui::TMessageRequest request = ui::BuildMessageRequest(
        description.isEmpty() ? question : question + QStringLiteral("\n\n") + description, ui::mtConfirmation,
        ui::TMsgDlgButtons{ui::mbYes, ui::mbNo}, 0, ui::TsiLangDispatcher::CurrentLanguage());
    request.DefaultButton = ui::mbNo;
    return ui::CurrentMessagePresenter().Present(request);
}

void TF_DetailGrid5::ConsultaRegistro(db::TQuery* MTable)
{
    MainTable = MTable;
    const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
    const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    struct PutBack {
        TF_DetailGrid5* f;
        bool grava, novo, grava1, novo1;
        ~PutBack()
        {
            f->B_Grava->SetEnabled(grava);
            f->B_Novo->SetEnabled(novo);
            f->Grava1->SetEnabled(grava1);
            f->Novo1->SetEnabled(novo1);
        }
    } putBack{this, grava, novo, grava1, novo1};
    ShowModal();
}

// ------------------------------------------------------------------ record steps

void TF_DetailGrid5::Novo() { MainTable->Insert(); }
void TF_DetailGrid5::Altera() { MainTable->Edit(); }
void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava()
{
    // Posting runs the screen's save rules, whose warnings are modal boxes.
    // With cached updates it writes nothing, so it comes before the
    // transaction: on the embedded file the transaction holds the file's
    // write lock, and no other workstation may wait on a dialog.
    if (MainTable->CachedUpdates())
        MainTable->Post();
    try {
        try {
            db::TTransaction transaction(MainTable->Database());
            MainTable->Post();
            MainTable->ApplyUpdates();
            OnCommit(false);
            transaction.Commit();
        } catch (...) {
            // The scope rolled back whatever was open, a transaction that
            // could not even start included; the user corrects the record
            // and saves again.
            Altera();
            throw;
        }
    } catch (...) {
        refuseChangedRecord(QStringLiteral("IDS_2"), QStringLiteral("IDS_3"));
        RethrowNamingLockedOperation(SaveFailed);
    }
    MainTable->CommitUpdates();
}

// Called inside a catch block. When another workstation changed or deleted
// the record since this one read it, nothing was written: the user hears
// why, and a changed record may be read again, so that the user sees the
// other version before deciding anew; the action then ends without a
// further message. Any other failure is left to the caller.
void TF_DetailGrid5::refuseChangedRecord(const QString& changedText, const QString& deletedText)
{
    bool deleted = false;
    try {
        throw;
    } catch (const db::EDatabaseError& error) {
        if (!db::IsRecordChanged(error))
            return;
        deleted = db::IsRecordDeleted(error);
    } catch (...) {
        return;
    }
    if (deleted)
        ui::MessageDlg(siLang_F_DetailGrid5->GetText(deletedText), ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
    else if (ui::MessageDlg(siLang_F_DetailGrid5->GetText(changedText), ui::mtWarning,
                            ui::TMsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes)
        db::RefreshRecord(*MainTable);
    db::Abort();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    ui::TWinControl* focused = ActiveControl();
    auto* edit = dynamic_cast<ui::TDBEdit*>(focused);
    // A value the field refuses stops here, reported once, with the text
    // left in the edit for correction.
    if (edit)
        edit->UpdateData();
    ui::TNotifyEvent heldExit;
    if (edit) {
        heldExit = edit->OnExit;
        edit->OnExit = nullptr;
    }
    struct GiveBack {
        ui::TDBEdit* edit;
        ui::TNotifyEvent& handler;
        ui::TWinControl* focused;
        TF_DetailGrid5* form;
        ~GiveBack()
        {
            if (edit)
                edit->OnExit = handler;
            if (focused && focused->CanFocus())
                form->SetActiveControl(focused);
        }
    } giveBack{edit, heldExit, focused, this};
    SetActiveControl(nullptr); // the control hands its value to its field
    if (heldExit)
        heldExit(edit);
}

// ------------------------------------------------------------------ events

void TF_DetailGrid5::FormCreate(db::TComponent*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(db::TComponent*)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(db::TComponent*)
{
    if (SaveObjectsNow)
        enterReadOnlyMode();
}

void TF_DetailGrid5::FormClose(db::TComponent*, ui::TCloseAction& action)
{
    if (!MainTable || !maySaveRecord())
        return;
    if (MainTable->Editing())
        ExecutaOnExit();
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    const ui::TModalResult answer =
        ui::MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), ui::mtConfirmation,
                       ui::TMsgDlgButtons{ui::mbYes, ui::mbNo, ui::mbCancel});
    if (answer == ui::mrYes) {
        // A failing save keeps the window open with the record in edit.
        const ui::TCloseAction wanted = action;
        action = ui::caNone;
        Grava();
        action = wanted;
    } else if (answer == ui::mrNo) {
        Cancela();
    } else {
        action = ui::caNone;
    }
}

void TF_DetailGrid5::FormKeyPress(db::TComponent*, QChar& key) { HandleEnterKey(this, key, true); }

void TF_DetailGrid5::B_NovoClick(db::TComponent*)
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick(db::TComponent*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(db::TComponent*) { Close(); }

void TF_DetailGrid5::CliqueTitulo(ui::TColumn* Column)
{
    ui::TWaitCursor wait(ui::crSQLWait);
    db::TDataSource* source = Column->Grid()->DataSource();
    auto* query = source ? dynamic_cast<db::TQuery*>(source->DataSet()) : nullptr;
    if (!query)
        throw db::EDatabaseError(QStringLiteral("The grid is not bound to a query"));
    query->SetSQL(clause_markers::SortByColumnDetail(query->SQL(), Column->FieldName()));
    query->Open();
}
