#pragma once

#include <QString>

namespace report {

// The reports' own texts (the preview, printing, saving) in the active
// language: Portuguese is the source text, translated by the translation
// files the program carries under the context "TQuickRep"; shown in
// Portuguese when none translates it.
QString InLanguage(const QString& portuguese);

} // namespace report
