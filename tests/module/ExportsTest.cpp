#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

// The module exports its three entry points for the host, the lookup
// dialogs' demonstration entry of the host's test menu, and nothing else of
// its own.
TEST(ModuleLibrary, ExportsExactlyItsEntryPoints)
{
    const QString library = QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(QStringLiteral("libbalanca.so"));
    ASSERT_TRUE(QFile::exists(library)) << library.toStdString();
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList exported;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 3 && (parts[1] == QLatin1String("T") || parts[1] == QLatin1String("D") ||
                                  parts[1] == QLatin1String("B") || parts[1] == QLatin1String("W")))
            exported << parts[2];
    }
    // The linker's own markers are not the module's.
    for (const char* marker : {"_init", "_fini", "__bss_start", "_edata", "_end"})
        exported.removeAll(QString::fromLatin1(marker));
    exported.sort();
    EXPECT_EQ(exported, (QStringList{"DBSync", "Ex_F_Balanca", "Ex_Pesquisas_Demo", "LibExit"}))
        << exported.join(' ').toStdString();
}
