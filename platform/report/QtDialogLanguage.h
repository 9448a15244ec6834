#pragma once

#include <QTranslator>

namespace report {

// Qt's own dialogs (the print dialog, the file dialog) in the language the
// user chose, while this object lives: Qt's shipped translations of its
// base library for Portuguese (Brazil) and Spanish, taken from Qt's
// translations folder. English needs none; a missing file leaves Qt's
// English texts.
class QtDialogLanguage {
public:
    QtDialogLanguage();
    ~QtDialogLanguage();
    QtDialogLanguage(const QtDialogLanguage&) = delete;
    QtDialogLanguage& operator=(const QtDialogLanguage&) = delete;

    // Whether Qt's texts are translated now.
    bool Installed() const { return installed_; }

    // The locale Qt's translations are looked up for, by the module's
    // language number (1 Portuguese, 2 Spanish, 3 English).
    static QLocale LocaleFor(int language);

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace report
