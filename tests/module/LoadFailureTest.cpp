// The module loaded by a host whose Qt application has no windows: its load
// sequence fails, and every entry point says so instead of running.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using DBSyncProc = void (*)(void*, void*, void*);
using ExFBalancaProc = void (*)(void*, std::uint8_t);
using ExPesquisasDemoProc = void (*)(void*, std::uint8_t);
using LibExitProc = void (*)();

// Looks up an exported function and casts it to the signature the caller names, which must match
// the module's own, as nothing checks it. A missing symbol is reported by name and returned as
// null, so the caller has to test the result before calling it.
template <class Proc> Proc entry(void* library, const char* name)
{
    auto proc = reinterpret_cast<Proc>(dlsym(library, name));
    EXPECT_NE(proc, nullptr) << name;
    return proc;
}

} // namespace

TEST(ModuleLoadFailure, EveryEntryPointRaisesTheLoadFailureAndTheModuleStaysInert)
{
    int argc = 1;
    char name[] = "console_host";
    char* argv[] = {name, nullptr};
    // A QCoreApplication has no window support, which is what makes the module's load sequence
    // fail.
    QCoreApplication console(argc, argv);

    const QString path = QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(QStringLiteral("libbalanca.so"));
    // Opening the library succeeds all the same: the failure is kept inside the module and comes
    // out when an entry point is called.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    const auto dbSync = entry<DBSyncProc>(library, "DBSync");
    const auto exFBalanca = entry<ExFBalancaProc>(library, "Ex_F_Balanca");
    const auto exPesquisasDemo = entry<ExPesquisasDemoProc>(library, "Ex_Pesquisas_Demo");
    const auto libExit = entry<LibExitProc>(library, "LibExit");
    ASSERT_TRUE(dbSync && exFBalanca && exPesquisasDemo && libExit);

    // The null arguments do no harm, since the calls raise before doing any work. Ex_F_Balanca is
    // repeated after LibExit to show that LibExit does not clear the failure.
    const struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"DBSync", [&] { dbSync(nullptr, nullptr, nullptr); }},      {"Ex_F_Balanca", [&] { exFBalanca(nullptr, 1); }},
        {"Ex_Pesquisas_Demo", [&] { exPesquisasDemo(nullptr, 0); }}, {"LibExit", [&] { libExit(); }},
        {"Ex_F_Balanca again", [&] { exFBalanca(nullptr, 0); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "the entry point ran";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral("O módulo não foi iniciado: The running Qt application has no support for windows"));
        }
    }
    // The module made no Qt application of its own next to the host's.
    EXPECT_EQ(QCoreApplication::instance(), &console);
    // The library is closed while console still exists, as the application object is destroyed
    // only when the test returns.
    dlclose(library);
}
