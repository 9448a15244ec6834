#pragma once

#include <gtest/gtest.h>

#include <Qt>

class QString;
namespace ui {
class TDBEdit;
class TForm;
class TWinControl;
} // namespace ui

namespace uitest {

// Makes sure the application object and its QApplication exist, on the
// offscreen platform unless another one was asked for, and that both are
// finalised when the test program ends.
void EnsureUiApplication();

// Makes sure a QApplication exists that belongs to the test program, as a
// host's does: the module's application object then uses it and never
// destroys it, so a test may release the module (which finalises its
// application object) and load it again.
void EnsureHostApplication();

// Types into a data-aware edit as a user does: focus, select all, type (an
// empty text deletes what was there).
void TypeInto(ui::TDBEdit* edit, const QString& text);

// A key pressed where the user's focus is in the form's window (on the
// window itself when none of its controls has it), once that window is the
// active one, so that short-cuts work as they do for a user. What the key
// starts (a modal window closing) has happened on return.
void PressKey(ui::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed on a control, which takes the focus first.
void PressKey(ui::TWinControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Shows a form non-modally and waits until its window is the active one, so
// that focus and short-cuts behave as for a user. False on a time-out.
bool ShowAndActivate(ui::TForm& form);

// Base of window tests: the application exists, and every test leaves the
// application's exception event, cursor and modal helper as it found them.
class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;
};

} // namespace uitest
