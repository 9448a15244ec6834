#include "DBNavigator.h"

#include "ui/Guard.h"
#include "ui/MessageDlg.h"

#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QEvent>
#include <QToolButton>
#include <array>

namespace ui {

namespace {

struct ButtonLook {
    TNavigateBtn Button;
    const char* Name;
    const char* Text;
    const char* Hint;
};

const std::array<ButtonLook, 9>& buttonLooks()
{
    static const std::array<ButtonLook, 9> looks{{
        {nbFirst, "First", "|\u25C0", "First record"},
        {nbPrior, "Prior", "\u25C0", "Prior record"},
        {nbNext, "Next", "\u25B6", "Next record"},
        {nbLast, "Last", "\u25B6|", "Last record"},
        {nbInsert, "Insert", "+", "Insert record"},
        {nbDelete, "Delete", "\u2212", "Delete record"},
        {nbEdit, "Edit", "\u25B2", "Edit record"},
        {nbPost, "Post", "\u2713", "Post edit"},
        {nbCancel, "Cancel", "\u2717", "Cancel edit"},
    }};
    return looks;
}

const char* objectNameFor(TNavigateBtn button)
{
    for (const ButtonLook& look : buttonLooks())
        if (look.Button == button)
            return look.Name;
    return "";
}

} // namespace

class TDBNavigator::Link : public db::TDataLink {
public:
    explicit Link(TDBNavigator& navigator) : navigator_(navigator) {}
    ~Link() override
    {
        alive_ = false;
        SetDataSource(nullptr);
    }
    void ActiveChanged() override { update(); }
    void DataSetChanged() override { update(); }
    void DataSetScrolled() override { update(); }
    void EditingChanged() override { update(); }
    void RowsFetched(int, int) override { update(); }

private:
    void update()
    {
        if (alive_)
            navigator_.updateButtons();
    }
    TDBNavigator& navigator_;
    bool alive_ = true;
};

TDBNavigator::TDBNavigator(db::TComponent* owner)
    : TWinControl(owner, new QWidget), link_(std::make_unique<Link>(*this)),
      visible_(nbFirst | nbPrior | nbNext | nbLast | nbInsert | nbDelete | nbEdit | nbPost | nbCancel)
{
    Widget()->resize(240, 25);
    Widget()->setFocusPolicy(Qt::NoFocus);
    createButtons();
    layoutButtons();
    updateButtons();
}

TDBNavigator::~TDBNavigator() = default;

db::TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }

void TDBNavigator::SetDataSource(db::TDataSource* source) { link_->SetDataSource(source); }

void TDBNavigator::createButtons()
{
    QWidget* widget = Widget();
    for (const ButtonLook& look : buttonLooks()) {
        auto* button = new QToolButton(widget);
        button->setObjectName(QString::fromLatin1(look.Name));
        button->setText(QString::fromUtf8(look.Text));
        button->setToolTip(QString::fromLatin1(look.Hint));
        button->setFocusPolicy(Qt::NoFocus);
        const TNavigateBtn which = look.Button;
        QObject::connect(button, &QToolButton::clicked, button,
                         [this, which] { Guarded(this, [this, which] { BtnClick(which); }); });
    }
}

QToolButton* TDBNavigator::Button(TNavigateBtn button) const
{
    QWidget* widget = Widget();
    return widget
               ? widget->findChild<QToolButton*>(QString::fromLatin1(objectNameFor(button)), Qt::FindDirectChildrenOnly)
               : nullptr;
}

void TDBNavigator::SetVisibleButtons(TButtonSet buttons)
{
    visible_ = buttons;
    layoutButtons();
}

void TDBNavigator::SetFlat(bool flat)
{
    flat_ = flat;
    for (const ButtonLook& look : buttonLooks())
        if (QToolButton* button = Button(look.Button))
            button->setAutoRaise(flat);
}

void TDBNavigator::layoutButtons()
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    int count = 0;
    for (const ButtonLook& look : buttonLooks())
        if (visible_.testFlag(look.Button))
            ++count;
    const int width = widget->width();
    int shown = 0;
    for (const ButtonLook& look : buttonLooks()) {
        QToolButton* button = Button(look.Button);
        if (!button)
            continue;
        const bool visible = visible_.testFlag(look.Button);
        button->setVisible(visible);
        if (!visible)
            continue;
        const int left = width * shown / count;
        const int right = width * (shown + 1) / count;
        button->setGeometry(left, 0, right - left, widget->height());
        ++shown;
    }
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const
{
    QToolButton* b = Button(button);
    return b && b->isEnabled();
}

void TDBNavigator::updateButtons()
{
    db::TDataSet* ds = link_ && link_->Active() ? link_->DataSet() : nullptr;
    const bool editing = ds && ds->Editing();
    const bool browsing = ds && !editing;
    const bool canModify = ds && ds->CanModify();
    const bool hasRecord = ds && ds->CurrentIndex() >= 0;
    const bool notFirst = hasRecord && ds->CurrentIndex() > 0;
    const bool notLast = hasRecord && (ds->CurrentIndex() + 1 < ds->FetchedCount() || ds->CanFetchMore());
    const auto enable = [this](TNavigateBtn button, bool on) {
        if (QToolButton* b = Button(button))
            b->setEnabled(on);
    };
    enable(nbFirst, browsing && notFirst);
    enable(nbPrior, browsing && notFirst);
    enable(nbNext, browsing && notLast);
    enable(nbLast, browsing && notLast);
    enable(nbInsert, canModify);
    enable(nbDelete, canModify && hasRecord);
    enable(nbEdit, canModify && browsing && hasRecord);
    enable(nbPost, editing);
    enable(nbCancel, editing);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    if (BeforeAction)
        BeforeAction(this, button);
    runAction(button);
    if (OnClick)
        OnClick(this, button);
}

void TDBNavigator::runAction(TNavigateBtn button)
{
    db::TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    if (!ds)
        return;
    switch (button) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbDelete:
        if (confirmDelete_ &&
            MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
            return;
        ds->Delete();
        break;
    }
}

bool TDBNavigator::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        layoutButtons();
    return TWinControl::WidgetEvent(event);
}

} // namespace ui
