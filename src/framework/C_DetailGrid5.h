#pragma once

#include "ui/Form.h"

#include <array>
#include <functional>

namespace db {
class TDataSet;
class TQuery;
} // namespace db
namespace ui {
class TBevel;
class TColumn;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TsiLang;
class TSpeedButton;
class TToolBar;
class TToolButton;
} // namespace ui

// One saved control state of the read-only mode.
struct TSavedObject {
    db::TComponent* SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::TNotifyEvent OnShow;  // entry 0 only
    ui::TNotifyEvent OnEnter; // kept for derived screens
    ui::TNotifyEvent OnExit;  // kept for derived screens
    ui::TKeyEvent OnKeyDown;  // kept for derived screens
};
using TSavedObjects = std::array<TSavedObject, 513>;

// The base of every registration detail screen: the modal window in which
// one record of a list screen is created, altered, consulted or deleted.
// It edits the list's current record through the list's data source; saving
// posts the record and applies the cache in a transaction.
class TF_DetailGrid5 : public ui::TForm {
public:
    explicit TF_DetailGrid5(db::TComponent* owner);
    ~TF_DetailGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid5"); }

    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Grava1;
    ui::TMenuItem* Sair1;
    ui::TMenuItem* N1;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Adiciona1;
    ui::TMenuItem* Modifica1;
    ui::TMenuItem* Exclui1;
    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Grava;
    ui::TSpeedButton* B_Sair;
    ui::TToolButton* Template_Separator2;
    ui::TBevel* Bevel_Panel;
    ui::TToolButton* Template_Separator1;
    ui::TsiLang* siLang_F_DetailGrid5;

    db::TQuery* MainTable = nullptr;
    ui::TModalResult ButtonResult = ui::mrNone;
    ui::TWinControl* FirstTabField = nullptr;
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Entry operations, called by the list screen with its main query.
    void NovoRegistro(db::TQuery* MTable);
    void AlteraRegistro(db::TQuery* MTable);
    void ExcluiRegistro(db::TQuery* MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::TQuery* MTable);
    // The record as the delete question names it (its key and name); a
    // screen that says nothing leaves the question alone.
    virtual QString DescricaoRegistro(db::TDataSet* record) const;

    // Record steps.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void FormCreate(db::TComponent* sender);
    virtual void FormShow(db::TComponent* sender);
    virtual void FormActivate(db::TComponent* sender);
    virtual void FormClose(db::TComponent* sender, ui::TCloseAction& action);
    virtual void FormKeyPress(db::TComponent* sender, QChar& key);
    virtual void B_NovoClick(db::TComponent* sender);
    virtual void B_GravaClick(db::TComponent* sender);
    virtual void B_SairClick(db::TComponent* sender);
    void CliqueTitulo(ui::TColumn* Column);

    int SavedCount() const { return SavedObjectsCount; }

private:
    void readRights();
    void restoreSavedStates();
    void enterReadOnlyMode();
    void cancelWhatWasLeft();
    void refuseChangedRecord(const QString& changedText, const QString& deletedText);
    bool maySaveRecord() const;
    ui::TModalResult askDelete(db::TDataSet* record) const;
    void buildToolBand();
    void buildTranslations();

    QString LogOrvek;
    QString captionBeforeReadOnly_;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};
