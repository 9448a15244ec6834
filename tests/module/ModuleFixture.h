#pragma once

#include "DemoSuite.h"
#include "UiTestFixture.h"
#include "db/Session.h"

#include <QTemporaryDir>

// The module loaded in-process over a fresh demo database, with the host's
// connection open as the full-rights demo user.
class ModuleTest : public uitest::UiTest {
protected:
    static void SetUpTestSuite() { uitest::EnsureHostApplication(); }
    void SetUp() override;
    void TearDown() override;

    // Writes the host's parameter rows (name, value) in this order.
    void WriteRows(const QList<QPair<QString, QString>>& rows);
    void Sync();
    int RowsLeft();

    QTemporaryDir folder;
    QString path;
    db::HDBIDB host = nullptr;
};
