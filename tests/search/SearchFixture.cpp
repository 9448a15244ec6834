/*
 * Drives lookup dialogs as a user would, with key presses and mouse clicks on the real widgets,
 * and reads back the rows a dataset holds. The action for a modal dialog has to be registered
 * before the dialog opens; it then uses the other helpers on that dialog's controls.
 */
#include "SearchFixture.h"

#include "ModalHelper.h"

#include "db/DataSet.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/Edit.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

void SearchTest::WhileShown(const std::function<void(QWidget*)>& act)
{
    uitest::ModalHelper::OnNextModal([act](QWidget* window) {
        Activate(window);
        act(window);
    });
}

QList<int> IdsOf(db::TDataSet* dataSet, int column)
{
    QList<int> ids;
    if (!dataSet->Active() || dataSet->IsEmpty())
        return ids;
    for (int row = 0;; ++row) {
        // A row past the fetched ones asks for up to 64 more, so rows not loaded yet are listed
        // too; the loop ends when nothing more comes.
        if (row >= dataSet->FetchedCount() && (!dataSet->CanFetchMore() || dataSet->FetchMore(64) == 0))
            break;
        ids << dataSet->ValueAt(row, column).toInt();
    }
    return ids;
}

void TypeText(ui::TEdit* edit, const QString& text)
{
    edit->SetFocus();
    edit->SelectAll();
    QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    // The test keyboard only types ASCII; other text comes in as pasted.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit->Widget(), text);
    else
        edit->SetText(text);
}

void Choose(ui::TComboBox* box, const QString& item)
{
    const int index = box->Items().indexOf(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->SetFocus();
    // Home goes to the first item, so index 2 is reached with two presses of Down whatever was
    // chosen before.
    QTest::keyClick(box->Widget(), Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box->Widget(), Qt::Key_Down);
    ASSERT_EQ(box->Text(), item);
}

void Check(ui::TRadioButton* radio) { QTest::mouseClick(radio->Widget(), Qt::LeftButton, {}, QPoint(6, 8)); }

void Toggle(ui::TCheckBox* box) { QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8)); }

void ClickTitle(QWidget* table, int column)
{
    auto* view = qobject_cast<QTableView*>(table);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->horizontalHeader();
    // The middle of the title is clicked because a press near its edge can start a column resize
    // instead.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}
