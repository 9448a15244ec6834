#include "Exceptions.h"

namespace db {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
Exception::~Exception() = default;

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
EAbort::~EAbort() = default;

EDatabaseError::~EDatabaseError() = default;
EConvertError::~EConvertError() = default;

void Abort() { throw EAbort(); }

} // namespace db
