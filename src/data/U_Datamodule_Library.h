#pragma once

#include "db/Component.h"

namespace db {
class TDatabase;
}
namespace ui {
class TsiLangDispatcher;
class TcxLocalizer;
} // namespace ui

// The module's shared services: the one connection "Data_Base", the
// language dispatcher every screen follows, and the grid captions'
// localizer.
class TDataModule_Library : public db::TComponent {
public:
    explicit TDataModule_Library(db::TComponent* owner);
    ~TDataModule_Library() override;
    QString ClassName() const override { return QStringLiteral("TDataModule_Library"); }

    db::TDatabase* Database1 = nullptr;
    ui::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    ui::TcxLocalizer* cxLocalizer = nullptr;

    void DataModuleCreate();
    // Prepares a session the module opened by itself: role, NLS, company.
    void Database1AfterConnect(db::TDatabase* sender);
    void SetEmpresa(double codigo_empresa);

    // Where the grid captions' translation file is looked for.
    static QString LocalizerFilePath();
};

// Created at load, destroyed by LibExit.
extern TDataModule_Library* DataModule_Library;
