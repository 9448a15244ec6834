#include "U_Listagem5.h"

#include "db/DataSet.h"
#include "report/TQRDBText.h"
#include "report/TQRImage.h"
#include "report/TQRLabel.h"
#include "report/TQRShape.h"
#include "report/TQRSysData.h"

#include <algorithm>

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

// How far the footer's date and page number move when the page turns
// landscape: the landscape band is this much wider.
constexpr int LandscapeShift = 328;

// Numbers to the right in a plain grid's listing.
constexpr TF_Listagem5::RightAligned GridRight = {db::TFieldType::ftSmallint, db::TFieldType::ftInteger,
                                                  db::TFieldType::ftWord,     db::TFieldType::ftFloat,
                                                  db::TFieldType::ftCurrency, db::TFieldType::ftBCD};
// A rich grid's listing also puts texts and dates to the right.
constexpr TF_Listagem5::RightAligned ViewRight = {
    db::TFieldType::ftString, db::TFieldType::ftSmallint, db::TFieldType::ftInteger, db::TFieldType::ftWord,
    db::TFieldType::ftFloat,  db::TFieldType::ftCurrency, db::TFieldType::ftBCD,     db::TFieldType::ftDateTime};

} // namespace

TF_Listagem5::TF_Listagem5(db::TComponent* owner) : TF_Relatorio_Default5(owner)
{
    SetName(QStringLiteral("F_Listagem5"));
    DetailBand1 = new report::TQRBand(this, this, report::rbDetail);
    DetailBand1->SetName(QStringLiteral("DetailBand1"));
    DetailBand1->SetHeight(17);
    DetailBand1->SetColor(Qt::white);
    ColumnHeaderBand1 = new report::TQRBand(this, this, report::rbColumnHeader);
    ColumnHeaderBand1->SetName(QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->SetHeight(20);
    ColumnHeaderBand1->SetColor(QColor(0xC0, 0xC0, 0xC0));
    fitLayoutToListing();
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::fitLayoutToListing()
{
    QRBand2->SetHeight(66);
    QRImage1->SetHeight(61);
    QRLabel1->SetTop(40);
    QRShape2->SetEnabled(false);
    QRBand4->SetHeight(33);
    QRBand4->Frame().DrawTop = true;
    ShapeRodape->SetEnabled(false);
    QRLabel4->SetTop(4);
    QRLabel5->SetLeft(393);
    QRLabel5->SetTop(4);
    QRSysData1->SetLeft(451);
    QRSysData1->SetTop(4);
    QRLabel6->SetTop(4);
    QRSysData2->SetTop(4);
}

void TF_Listagem5::moveFooterRight()
{
    for (report::TQRPrintable* e :
         std::initializer_list<report::TQRPrintable*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->SetLeft(e->Left() + LandscapeShift);
}

void TF_Listagem5::AdicionaColuna(const Column& column, RightAligned rightAligned)
{
    const bool right = column.Field && std::find(rightAligned.begin(), rightAligned.end(), column.Field->DataType()) !=
                                           rightAligned.end();
    const db::TAlignment alignment = right ? db::TAlignment::taRightJustify : db::TAlignment::taLeftJustify;

    auto* heading = ColumnHeaderBand1->CreatePrintable<report::TQRLabel>(this);
    heading->SetAutoSize(false);
    heading->SetCaption(column.Caption);
    heading->SetWidth(column.Width);
    QFont bold = ColumnHeaderBand1->Font();
    bold.setBold(true);
    heading->SetFont(bold);
    heading->SetAlignment(alignment);
    heading->SetTransparent(true);
    heading->SetTop(3);

    auto* value = DetailBand1->CreatePrintable<report::TQRDBText>(this);
    value->SetAutoSize(false);
    value->SetDataSet(DataSet());
    value->SetDataField(column.FieldName);
    value->SetWidth(heading->Width());
    value->SetLeft(heading->Left());
    value->SetTop(1);
    value->SetHeight(15);
    value->SetAlignment(alignment);

    if (value->Right() > DetailBand1->Width() && Page().Orientation() == report::poPortrait) {
        Page().SetOrientation(report::poLandscape);
        moveFooterRight();
    }
    if (value->Right() > DetailBand1->Width()) {
        // Fits on no page: left out, and the next column goes where this
        // one would have gone.
        delete heading;
        delete value;
        leftOut_ << (column.Caption.isEmpty() ? column.FieldName : column.Caption);
        SetNotice(LeftOutNotice());
    }
}

void TF_Listagem5::SetColumnFont(const QFont& font)
{
    ColumnHeaderBand1->SetFont(font);
    DetailBand1->SetFont(font);
}

QString TF_Listagem5::LeftOutNotice() const
{
    if (leftOut_.isEmpty())
        return QString();
    return QStringLiteral("Colunas que não cabem na página e não foram impressas: ") +
           leftOut_.join(QStringLiteral(", "));
}

QString TF_Listagem5::DocumentTitle() const
{
    const QString title = QRLabel1->Caption().trimmed();
    return title.isEmpty() ? TF_Relatorio_Default5::DocumentTitle() : title;
}

void TF_Listagem5::layOut(const TGridContent& content, const std::vector<TGridColumn>& columns,
                          RightAligned rightAligned)
{
    SetDataSet(content.DataSet);
    if (!DataSet())
        return;
    SetRecordOrder(content.RecordOrder);
    for (const TGridColumn& column : columns)
        AdicionaColuna(column, rightAligned);
}

void TF_Listagem5::CriaRelatorio(ui::TDBGrid* Grid)
{
    const TGridContent content = TGridContent::Of(Grid);
    layOut(content, content.Columns, GridRight);
}

void TF_Listagem5::CriaRelatorio(ui::TcxGridDBTableView* cxGridTV)
{
    const TGridContent content = TGridContent::Of(cxGridTV);
    layOut(content, content.Columns, ViewRight);
}

void TF_Listagem5::CriaRelatorio(ui::TcxGridDBBandedTableView* cxGridBDTV)
{
    // Its shown columns only.
    const TGridContent content = TGridContent::Of(cxGridBDTV);
    layOut(content, content.Columns, ViewRight);
}
