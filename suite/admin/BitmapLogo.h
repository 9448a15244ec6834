#pragma once

#include <QByteArray>

namespace suite {

// A small company logo as a Windows bitmap (24 bits, uncompressed), the form
// the suite's reports print; drawn in code so the demo data needs no files.
QByteArray MakeDemoLogo(int width = 96, int height = 40);

} // namespace suite
