#pragma once

#include "WordSearchDialog.h"

namespace db {
class TDataSet;
}

// The fuller word-search twin: it can start the list in a given order,
// hides the database's row identifier, offers its search button only while
// there is text, and confirms by itself when a search finds one row.
class TF_PesquisaGlobal5 : public TWordSearchDialog {
public:
    explicit TF_PesquisaGlobal5(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5"); }

    ui::TSpeedButton* B_Localiza;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    void FormShow(db::TComponent* sender);
    void Word_SearchChange(db::TComponent* sender);
    void QueryAfterOpen(db::TDataSet* dataSet);

protected:
    ui::TSpeedButton* SearchButton() const override { return B_Localiza; }
    void ColumnsListed() override;
    void StyleChosen(pgStyle style) override;
    void Searched() override;
    void Opened() override;

private:
    // Where the focus goes when the dialog shows.
    bool focusOnWordSearch_ = true;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
