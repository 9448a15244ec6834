#include "RowsPainted.h"

#include "ui/data/GridTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

RowsPainted::RowsPainted(ui::GridTableView* table) : table_(table) { table_->viewport()->installEventFilter(this); }

RowsPainted::~RowsPainted() { table_->viewport()->removeEventFilter(this); }

void RowsPainted::Wait()
{
    QElapsedTimer waited;
    waited.start();
    while (!painted_) {
        QApplication::processEvents();
        if (waited.elapsed() > 30000) {
            std::fprintf(stderr, "the grid never painted its rows\n");
            std::exit(1);
        }
    }
}

bool RowsPainted::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != table_->viewport() || event->type() != QEvent::Paint)
        return false;
    ++paints_;
    if (table_->model() && table_->model()->rowCount() > 0)
        painted_ = true;
    return false;
}
