#include "PreviewWindow.h"

#include "PageComposer.h"
#include "PageView.h"
#include "PrintDialogs.h"
#include "ReportPrinting.h"
#include "ReportTexts.h"
#include "TQuickRep.h"

#include "ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace report {

namespace {
constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;
// Counting in the background takes slices this long, so the window keeps
// answering the user.
constexpr int CountSliceMs = 25;

} // namespace

PreviewWindow::PreviewWindow(TQuickRep& report, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), report_(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.ReportTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar(layout);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView;
    view_->setObjectName(QStringLiteral("PageView"));
    view_->OnPainted = [this] {
        if (OnPagePainted)
            OnPagePainted();
    };
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);
    buildStatusBar(layout);

    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, [this] { guarded([this] { countStep(); }); });

    // The first page now: a failing statement fails the preview before it
    // shows.
    composer_ = report_.Compose();
    composeUpTo(1);
    ShowPage(1);
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::addAction(QToolBar* bar, const QString& name, const QString& text, const QString& tip,
                                  const QKeySequence& key, void (PreviewWindow::*slot)())
{
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    action->setToolTip(tip);
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
    return action;
}

void PreviewWindow::buildToolBar(QVBoxLayout* layout)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addAction(bar, QStringLiteral("ZoomToFit"), InLanguage(QStringLiteral("Ajustar")), InLanguage(QStringLiteral("Página inteira")), {},
              &PreviewWindow::ZoomToFit);
    addAction(bar, QStringLiteral("ZoomIn"), InLanguage(QStringLiteral("Ampliar")), InLanguage(QStringLiteral("Aumentar o zoom")),
              QKeySequence::ZoomIn, &PreviewWindow::ZoomIn);
    addAction(bar, QStringLiteral("ZoomOut"), InLanguage(QStringLiteral("Reduzir")), InLanguage(QStringLiteral("Diminuir o zoom")),
              QKeySequence::ZoomOut, &PreviewWindow::ZoomOut);
    bar->addSeparator();
    first_ = addAction(bar, QStringLiteral("FirstPage"), InLanguage(QStringLiteral("Primeira")), InLanguage(QStringLiteral("Primeira página")),
                       Qt::CTRL | Qt::Key_Home, &PreviewWindow::FirstPage);
    prior_ = addAction(bar, QStringLiteral("PriorPage"), InLanguage(QStringLiteral("Anterior")), InLanguage(QStringLiteral("Página anterior")),
                       Qt::Key_PageUp, &PreviewWindow::PriorPage);
    next_ = addAction(bar, QStringLiteral("NextPage"), InLanguage(QStringLiteral("Próxima")), InLanguage(QStringLiteral("Próxima página")),
                      Qt::Key_PageDown, &PreviewWindow::NextPage);
    last_ = addAction(bar, QStringLiteral("LastPage"), InLanguage(QStringLiteral("Última")), InLanguage(QStringLiteral("Última página")),
                      Qt::CTRL | Qt::Key_End, &PreviewWindow::LastPage);
    addPageNumberBox(bar);
    bar->addSeparator();
    addAction(bar, QStringLiteral("Print"), InLanguage(QStringLiteral("Imprimir")), InLanguage(QStringLiteral("Imprimir o relatório")),
              QKeySequence::Print, &PreviewWindow::PrintReport);
    addAction(bar, QStringLiteral("Save"), InLanguage(QStringLiteral("Salvar")), InLanguage(QStringLiteral("Salvar o relatório em PDF")),
              QKeySequence::Save, &PreviewWindow::SaveReport);
    bar->addSeparator();
    QAction* close = bar->addAction(InLanguage(QStringLiteral("Fechar")));
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QAction::triggered, this, &QDialog::reject);
    layout->addWidget(bar);
}

void PreviewWindow::addPageNumberBox(QToolBar* bar)
{
    pageNumber_ = new QSpinBox(bar);
    pageNumber_->setObjectName(QStringLiteral("PageNumber"));
    pageNumber_->setToolTip(InLanguage(QStringLiteral("Ir para a página")));
    // A typed number is taken when it is confirmed, not digit by digit: "12"
    // must not first compose its way to page 1 and then 12.
    pageNumber_->setKeyboardTracking(false);
    pageNumber_->setRange(1, 1);
    connect(pageNumber_, &QSpinBox::valueChanged, this,
            [this](int number) { guarded([this, number] { ShowPage(number); }); });
    bar->addWidget(pageNumber_);
}

void PreviewWindow::buildStatusBar(QVBoxLayout* layout)
{
    auto* status = new QWidget(this);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(8, 2, 8, 2);
    pageLabel_ = new QLabel(status);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    row->addWidget(pageLabel_);
    auto* notice = new QLabel(report_.Notice(), status);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setStyleSheet(QStringLiteral("color: #A00000; font-weight: bold;"));
    notice->setWordWrap(true);
    notice->setVisible(!report_.Notice().isEmpty());
    row->addSpacing(16);
    row->addWidget(notice);
    row->addStretch(1);
    progress_ = new QProgressBar(status);
    progress_->setObjectName(QStringLiteral("CountProgress"));
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(220);
    progress_->setTextVisible(true);
    progress_->hide();
    row->addWidget(progress_);
    cancel_ = new QPushButton(InLanguage(QStringLiteral("Cancelar")), status);
    cancel_->setObjectName(QStringLiteral("CancelCount"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelCounting(); });
    row->addWidget(cancel_);
    layout->addWidget(status);
}

void PreviewWindow::guarded(const std::function<void()>& action) { ui::Guarded(&report_, action); }

bool PreviewWindow::Counted() const { return !composer_ || composer_->Finished(); }

bool PreviewWindow::composeUpTo(int count)
{
    while (PagesKept() < count && composer_ && !composer_->Finished()) {
        RenderedPage page;
        if (!composer_->NextPage(page))
            break;
        pages_.Add(std::move(page));
    }
    return PagesKept() >= count;
}

const RenderedPage* PreviewWindow::ShownPage() const { return shown_.number > 0 ? &shown_ : nullptr; }

void PreviewWindow::ShowPage(int number)
{
    number = std::max(1, number);
    if (!composeUpTo(number))
        number = std::max(1, PagesKept());
    current_ = number - 1;
    shown_ = current_ < PagesKept() ? pages_.At(current_) : RenderedPage{};
    view_->SetPage(ShownPage(), zoom_);
    updateControls();
}

void PreviewWindow::LastPage()
{
    if (Counted()) {
        ShowPage(PagesKept());
        return;
    }
    lastWhenCounted_ = true;
    startCounting();
}

QString PreviewWindow::PageCaption() const
{
    if (Counted())
        return InLanguage(QStringLiteral("Página %1 de %2")).arg(CurrentPage()).arg(PagesKept());
    return InLanguage(QStringLiteral("Página %1")).arg(CurrentPage());
}

void PreviewWindow::updateControls()
{
    pageLabel_->setText(PageCaption());
    const bool more = !Counted() || CurrentPage() < PagesKept();
    {
        // Until the pages are counted any number may be asked for; showing
        // it composes up to it, or to the last page there is.
        const QSignalBlocker quiet(pageNumber_);
        pageNumber_->setMaximum(Counted() ? std::max(1, PagesKept()) : std::numeric_limits<int>::max());
        pageNumber_->setValue(CurrentPage());
    }
    first_->setEnabled(CurrentPage() > 1);
    prior_->setEnabled(CurrentPage() > 1);
    next_->setEnabled(more);
    last_->setEnabled(more);
}

void PreviewWindow::startCounting()
{
    if (Counted())
        return;
    progress_->show();
    cancel_->show();
    countTimer_.start();
}

void PreviewWindow::stopCounting()
{
    countTimer_.stop();
    progress_->hide();
    cancel_->hide();
    updateControls();
}

void PreviewWindow::countStep()
{
    QElapsedTimer slice;
    slice.start();
    while (!Counted() && slice.elapsed() < CountSliceMs)
        composeUpTo(PagesKept() + 1);
    progress_->setFormat(InLanguage(QStringLiteral("Contando páginas: %1")).arg(PagesKept()));
    if (!Counted()) {
        updateControls();
        return;
    }
    stopCounting();
    if (lastWhenCounted_) {
        lastWhenCounted_ = false;
        ShowPage(PagesKept());
    }
}

void PreviewWindow::CancelCounting()
{
    lastWhenCounted_ = false;
    stopCounting();
}

void PreviewWindow::applyZoom(double zoom, bool fit)
{
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    fit_ = fit;
    view_->SetPage(ShownPage(), zoom_);
}

void PreviewWindow::ZoomToFit()
{
    const RenderedPage* page = ShownPage();
    if (!page || page->size.isEmpty())
        return;
    const QSize room = scroll_->viewport()->size() - QSize(32, 32);
    applyZoom(std::min(room.width() / page->size.width(), room.height() / page->size.height()), true);
}

void PreviewWindow::ZoomIn() { applyZoom(zoom_ * ZoomStep, false); }
void PreviewWindow::ZoomOut() { applyZoom(zoom_ / ZoomStep, false); }

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (fit_)
        ZoomToFit();
    // The rest of the pages are counted once the first one shows.
    QTimer::singleShot(0, this, [this] { startCounting(); });
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (fit_)
        ZoomToFit();
}

PageSupplier PreviewWindow::allPages()
{
    auto index = std::make_shared<int>(0);
    return [this, index](RenderedPage& page) {
        if (!composeUpTo(*index + 1))
            return false;
        page = pages_.At((*index)++);
        return true;
    };
}

PageProgress PreviewWindow::progressDialog(const QString& what)
{
    auto dialog = std::make_shared<QProgressDialog>(what, InLanguage(QStringLiteral("Cancelar")), 0, 0, this);
    dialog->setWindowTitle(report_.ReportTitle());
    dialog->setMinimumDuration(700);
    dialog->setWindowModality(Qt::WindowModal);
    return [this, dialog, what](int done) {
        if (Counted())
            dialog->setMaximum(PagesKept());
        dialog->setLabelText(InLanguage(QStringLiteral("%1: página %2")).arg(what).arg(done));
        dialog->setValue(done);
        return !dialog->wasCanceled();
    };
}

void PreviewWindow::PrintReport()
{
    stopCounting();
    PrintPages(report_, this, allPages(), progressDialog(InLanguage(QStringLiteral("Imprimindo"))));
    updateControls();
}

void PreviewWindow::SaveReport()
{
    stopCounting();
    QString path = CurrentPrintDialogs().ChooseSaveFile(this, SuggestedPdfPath(report_.DocumentTitle()));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (WritePdf(path, report_.DocumentTitle(), report_.Page().PageLayout(), allPages(),
                 progressDialog(InLanguage(QStringLiteral("Gravando")))))
        RememberSaveFolder(path);
    updateControls();
}

} // namespace report
