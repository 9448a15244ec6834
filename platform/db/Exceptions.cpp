#include "Exceptions.h"

namespace db {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
Exception::~Exception() = default;

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
EAbort::~EAbort() = default;

EDatabaseError::EDatabaseError(QString message, int errorCode, int extendedErrorCode, bool lockConflict)
    : Exception(std::move(message)), errorCode_(errorCode), extendedErrorCode_(extendedErrorCode),
      lockConflict_(lockConflict)
{
}

EDatabaseError::~EDatabaseError() = default;

EDatabaseError EDatabaseError::Naming(const QString& operation) const
{
    return EDatabaseError(operation + QStringLiteral(": ") + Message(), errorCode_, extendedErrorCode_, lockConflict_);
}
EConvertError::~EConvertError() = default;

void Abort() { throw EAbort(); }

} // namespace db
