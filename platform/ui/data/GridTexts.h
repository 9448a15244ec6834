#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace ui {

// The built-in texts the grids show, in the module's active language. A
// localizer that is loaded and active replaces them; these keys are the ones
// its file may translate (key names compared without regard to case; the
// English texts shown):
//
//   GridNoDataInfoText            "<No data to display>" (an empty view)
//   GridGroupByBoxCaption         "Drag a column header here to group by that column"
//   GridDeletingConfirmationText  "Delete record?"
//   GridHeaderMenuBestFit         "Best Fit"
//   GridHeaderMenuBestFitAll      "Best Fit (all columns)"
//   GridHeaderMenuGroupByBox      "Group By Box"
enum class TGridText {
    NoDataInfo,
    GroupByBoxCaption,
    DeletingConfirmation,
    HeaderMenuBestFit,
    HeaderMenuBestFitAll,
    HeaderMenuGroupByBox,
};

// The text a grid shows now: the active translation, or the built-in text
// in the active language.
QString GridText(TGridText text);
QString GridTextKey(TGridText text);
QString BuiltInGridText(TGridText text);

// Installs the translations in force (keys in lower case); an empty table
// brings the built-in texts back. The grids are told at once.
void SetGridTranslations(const QHash<QString, QString>& translations);

// Emits changed() whenever the texts in force change (a localizer, or the
// active language).
class GridTextsNotifier : public QObject {
    Q_OBJECT
public:
    static GridTextsNotifier& Instance();

signals:
    void changed();
};

} // namespace ui
