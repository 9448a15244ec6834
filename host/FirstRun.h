#pragma once

#include <QString>

class QWidget;

// Creates the default embedded database with the suite's objects and the
// demo set when it does not exist yet, and tells the user once which demo
// users and passwords it made. Returns false when it could not (shown).
bool EnsureDefaultDatabase(const QString& path, QWidget* parent);
