#include "U_Listagem5.h"

#include "data/U_Datamodule_Library.h"
#include "db/DataSet.h"
#include "report/TQRDBText.h"
#include "report/TQRImage.h"
#include "report/TQRLabel.h"
#include "report/TQRShape.h"
#include "report/TQRSysData.h"
#include "ui/Lang.h"

#include <algorithm>
#include <limits>

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

// How far the footer's date and page number move when the page turns
// landscape: the landscape band is this much wider.
constexpr int LandscapeShift = 328;
// Where the footer says which part across a page shows: between the suite's
// name and the date, on the landscape page that pages across print on.
constexpr int PartMarkLeft = 230;
// Elements are 10 px apart on a band.
constexpr double ColumnGap = 10;
constexpr double Unbounded = std::numeric_limits<double>::infinity();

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
    buildTranslations();
}

void TF_Listagem5::buildTranslations()
{
    siLang_F_Listagem5 = new ui::TsiLang(this);
    siLang_F_Listagem5->SetName(QStringLiteral("siLang_F_Listagem5"));
    siLang_F_Listagem5->AddContext(QStringLiteral("TF_Listagem5"));
    siLang_F_Listagem5->Register({
        ui::NamedString(QStringLiteral("IDS_0"),
                        QStringLiteral("Colunas que não cabem na página e não foram impressas: ")),
        ui::NamedString(QStringLiteral("IDS_1"), QStringLiteral("Colunas: parte ")),
        ui::NamedString(QStringLiteral("IDS_2"), QStringLiteral(", continua na página seguinte")),
    });
    if (DataModule_Library)
        siLang_F_Listagem5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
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
    const bool opensPart = PagesAcross() && value->Right() - lastPartShift() > DetailBand1->Width();
    if (opensPart)
        startPartAt(value->Left());
    if (value->Right() - lastPartShift() > DetailBand1->Width()) {
        // Fits on no page, not even on a part of its own: left out, and the
        // next column goes where this one would have gone.
        if (opensPart) {
            partLefts_.pop_back();
            updatePartsAcross();
        }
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
    return siLang_F_Listagem5->GetText(QStringLiteral("IDS_0")) + leftOut_.join(QStringLiteral(", "));
}

void TF_Listagem5::SetPagesAcross(bool on)
{
    if (on == PagesAcross())
        return;
    if (!on) {
        delete partMark_;
        partMark_ = nullptr;
        return;
    }
    partMark_ = new report::TQRSysData(this);
    partMark_->SetName(QStringLiteral("QRSysDataParte"));
    partMark_->SetParent(QRBand4);
    partMark_->SetLeft(PartMarkLeft);
    partMark_->SetTop(QRLabel4->Top());
    partMark_->SetData(report::qrsPartAcross);
    partMark_->SetPrefix(siLang_F_Listagem5->GetText(QStringLiteral("IDS_1")));
    partMark_->SetContinuation(siLang_F_Listagem5->GetText(QStringLiteral("IDS_2")));
}

double TF_Listagem5::continuationLeft() const
{
    // The first column comes back on every part, unless it would crowd out
    // the columns it is there to identify.
    const report::TQRPrintable* key = DetailBand1->PrintableCount() > 0 ? DetailBand1->Printables(0) : nullptr;
    if (key && key->Right() <= DetailBand1->Width() / 3.0)
        return key->Right() + ColumnGap;
    return 1;
}

double TF_Listagem5::lastPartShift() const
{
    return partLefts_.empty() ? 0.0 : partLefts_.back() - continuationLeft();
}

void TF_Listagem5::startPartAt(double left)
{
    partLefts_.push_back(left);
    updatePartsAcross();
}

void TF_Listagem5::updatePartsAcross()
{
    std::vector<report::TQRPartAcross> parts;
    if (!partLefts_.empty()) {
        parts.push_back({{{-Unbounded, partLefts_.front(), 0}}});
        const double keyEnd = continuationLeft() - ColumnGap;
        for (size_t i = 0; i < partLefts_.size(); ++i) {
            report::TQRPartAcross part;
            if (keyEnd > 1)
                part.Spans.push_back({-Unbounded, keyEnd, 0});
            const double to = i + 1 < partLefts_.size() ? partLefts_[i + 1] : Unbounded;
            part.Spans.push_back({partLefts_[i], to, partLefts_[i] - continuationLeft()});
            parts.push_back(part);
        }
    }
    SetPartsAcross(std::move(parts));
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
