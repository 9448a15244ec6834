#pragma once

#include <QStringList>
#include <functional>

namespace uitest {

// Runs `print`, which is to open a report's preview as a modal window, and
// answers the texts of the first page the preview shows, in the order they
// are drawn; the preview is closed again. A window of another kind fails
// the test and the answer is empty.
QStringList PreviewedFirstPage(const std::function<void()>& print);

} // namespace uitest
