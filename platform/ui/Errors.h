#pragma once

#include "db/Exceptions.h"

namespace ui {

// A call that the state of a window does not allow: focusing a hidden or
// disabled control, showing an already visible window modally.
class EInvalidOperation : public db::Exception {
public:
    using db::Exception::Exception;
    ~EInvalidOperation() override;
};

} // namespace ui
