#include "U_ORVEK.h"

#include "SuiteObjects.h"
#include "db/Exceptions.h"
#include "db/Format.h"

namespace {

// Upper-cases the letters a to z only, as the suite's reports expect.
QString upperAsciiOnly(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

} // namespace

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q =
        CreateQuery({QStringLiteral("select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigoEmpresa);
    q->Open();
    return upperAsciiOnly(q->FieldByName(QStringLiteral("NOME"))->AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        auto q = CreateQuery({QStringLiteral("SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA"),
                              QStringLiteral(" WHERE CODIGO_EMPRESA = ORVEK.PKG_ORVEK.GET_EMPRESA")});
        q->Open();
        if (q->IsEmpty())
            return nullptr;
        db::TField* logo = q->FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo->IsNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(logo->Value().toByteArray(), "BMP"))
            return nullptr;
        return image;
    } catch (...) {
        // A missing logo is never worth a message.
        return nullptr;
    }
}

QVariant EmpresaAtual()
{
    auto q = CreateQuery({QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual")});
    q->Open();
    return QVariant(static_cast<int>(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger()));
}

double ProximoSequencial(const QString& sequenceName)
{
    const QString name = sequenceName.trimmed();
    try {
        // Callers pass fixed schema-qualified names, never user input.
        auto q = CreateQuery({QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const db::EDatabaseError& error) {
        // Another user holding the database is no missing sequence: the
        // user is told to wait and try again.
        if (error.IsLockConflict())
            throw error.Naming(QStringLiteral("New key failed"));
        throw db::EDatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    } catch (const std::exception&) {
        throw db::EDatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QDateTime DataHoraServidor()
{
    auto q = CreateQuery({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q->Open();
    const QDateTime value = q->FieldByName(QStringLiteral("Data"))->AsDateTime();
    q->Close();
    return value;
}

bool RegistroAlterado(const db::TDataSet* query)
{
    if (!query || !query->Active() || query->IsEmpty() || query->CurrentIndex() < 0)
        return false;
    const db::TDataSetState state = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const db::TField* f = query->Fields(i);
        if (const auto* blob = dynamic_cast<const db::TBlobField*>(f)) {
            if (blob->Modified())
                return true;
            continue;
        }
        if (state == db::TDataSetState::dsEdit) {
            if (db::VarToStr(f->NewValue()) != db::VarToStr(f->OldValue()))
                return true;
        } else if (state == db::TDataSetState::dsInsert) {
            if (!f->IsNull())
                return true;
        }
    }
    return false;
}

QVariant IIf(const QVariant& condition, const QVariant& a, const QVariant& b)
{
    return db::VarToBool(condition) ? a : b;
}

QString LeParametrosSessao()
{
    auto q = CreateQuery({suite_sql::SessionRows});
    q->Open();
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next()) {
        QString name = q->FieldByName(QStringLiteral("name"))->AsString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q->FieldByName(QStringLiteral("c_value"))->AsString();
    }
    q->Close();
    auto del = CreateQuery({suite_sql::DeleteSessionRows});
    del->ExecSQL();
    return lines.join(QLatin1Char('\n'));
}
