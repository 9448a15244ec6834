#include "Errors.h"

namespace ui {

EInvalidOperation::~EInvalidOperation() = default;

} // namespace ui
