#pragma once

#include "UiTestFixture.h"

#include "db/Session.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

class TF_Balanca;

// The module loaded in-process over a fresh demo database and bound to the
// host's connection, as the full-rights demo user. The host's connection
// waits only briefly for a database another program holds, so that a save
// against a locked database fails quickly.
class ScaleTest : public uitest::UiTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The list as the host's non-modal call opens it, shown and active.
    TF_Balanca& OpenList();
    // Runs steps on the list a modal call shows, once it has read its rows.
    static void OnModalList(std::function<void(TF_Balanca&)> steps);

    // The first row of a query on a connection of its own (committed rows
    // only), its columns as their text joined by "|"; empty when there is
    // no row.
    QString Stored(const QString& sql) const;
    // One scale model's columns, joined the same way.
    QString StoredModel(const QString& key, const QString& columns) const;
    int StoredCount() const;
    // The value the scale models' sequence gives next.
    QString NextKey() const;
    bool InTransaction() const;

    QTemporaryDir folder;
    QString path;
    db::HDBIDB host = nullptr;
};
