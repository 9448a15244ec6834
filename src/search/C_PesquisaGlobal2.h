#pragma once

#include "WordSearchDialog.h"

// The plain word-search twin: the caller's statement as it comes, a search
// button in the panel that is always enabled, and Enter anywhere in the
// panel searching.
class TF_PesquisaGlobal2 : public TWordSearchDialog {
public:
    explicit TF_PesquisaGlobal2(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal2"); }

    ui::TSpeedButton* B_Pesquisa;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow(db::TComponent* sender);

protected:
    ui::TSpeedButton* SearchButton() const override { return B_Pesquisa; }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
