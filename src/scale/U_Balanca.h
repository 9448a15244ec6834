#pragma once

#include "framework/C_EntryGrid5.h"

#include <QDateTime>
#include <functional>

namespace ui {
class TMenuItem;
class TcxGrid;
class TcxGridLevel;
class TcxGridDBTableView;
class TcxGridDBColumn;
class TcxStyleRepository;
} // namespace ui
class TF_BalancaDetalhe;

// The scale-model list: the models in a grid, the commands of the list
// screen, and the rules every model obeys when it is created and saved.
class TF_Balanca : public TF_EntryGrid5 {
public:
    explicit TF_Balanca(db::TComponent* owner);
    ~TF_Balanca() override;
    QString ClassName() const override { return QStringLiteral("TF_Balanca"); }

    ui::TcxGrid* grdBalanca;
    ui::TcxGridLevel* grdBalancaLevel1;
    ui::TcxGridDBTableView* grdBalancaDBTableView1;
    ui::TcxGridDBColumn* grdBalancaDBTableView1Column1;
    ui::TcxGridDBColumn* grdBalancaDBTableView1Column2;
    ui::TcxGridDBColumn* grdBalancaDBTableView1Column3;
    ui::TcxStyleRepository* Main_StyleRepository;
    TF_BalancaDetalhe* Detalhe = nullptr;
    ui::TMenuItem* Historico1 = nullptr;

    void FormCreate(db::TComponent* sender) override;
    void FormClose(db::TComponent* sender, ui::TCloseAction& action) override;
    void FormDestroy(db::TComponent* sender) override;
    void B_NovoClick(db::TComponent* sender) override;
    void B_AlteraClick(db::TComponent* sender) override;
    void B_ExcluiClick(db::TComponent* sender) override;
    void grdBalancaDBTableView1DblClick(db::TComponent* sender);
    // The current model's history; a line restored opens the model for
    // alteration with the line's earlier values in.
    void Historico1Click(db::TComponent* sender);
    void MainTableAfterInsert(db::TDataSet* dataSet);
    void MainTableBeforePost(db::TDataSet* dataSet);

    // A list shown without waiting is released when the user closes it.
    void SetReleaseOnClose(bool release) { releaseOnClose_ = release; }

private:
    void buildStatements();
    void buildGrid();
    void buildStyles();
    void addHistoryCommand();
    bool releaseOnClose_ = false;
};

extern TF_Balanca* F_Balanca;

// Opens the scale-model list, modal or not. In the modal mode the server's
// clock must be within 3 hours of the local one.
void Ex_F_Balanca_Run(bool modal);

// The local clock the server's is compared with; tests move it.
extern std::function<QDateTime()> LocalClock;
