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

EDatabaseError::EDatabaseError(QString message, QString sqlState, bool lockConflict, bool connectionLost)
    : Exception(std::move(message)), errorCode_(0), extendedErrorCode_(0), sqlState_(std::move(sqlState)),
      lockConflict_(lockConflict), connectionLost_(connectionLost)
{
}

EDatabaseError::~EDatabaseError() = default;

EDatabaseError EDatabaseError::Naming(const QString& operation) const
{
    return Reworded(operation + QStringLiteral(": ") + Message());
}

EDatabaseError EDatabaseError::Reworded(const QString& message) const
{
    EDatabaseError reworded(message, errorCode_, extendedErrorCode_, lockConflict_);
    reworded.sqlState_ = sqlState_;
    reworded.connectionLost_ = connectionLost_;
    return reworded;
}
ERecordChanged::ERecordChanged(QString message, bool deleted)
    : EDatabaseError(std::move(message), deleted ? DeletedState() : ChangedState(), false, false)
{
}

ERecordChanged::~ERecordChanged() = default;

EConvertError::~EConvertError() = default;

void Abort() { throw EAbort(); }

} // namespace db
