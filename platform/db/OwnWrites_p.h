#pragma once

// Internal to the engine: not part of its interface.

namespace db {

class ICursor;

// While a list writes its own records (applies its saves), the cursor that
// reads its rows is told so: a driver whose cursor goes on by the rows' keys
// then passes over those rows later, since the list holds them already. A
// driver that needs to know installs a listener; the others hear nothing.
class OwnWritesScope {
public:
    using Listener = void (*)(ICursor* cursor, bool writing);
    static void SetListener(Listener listener);

    explicit OwnWritesScope(ICursor* cursor);
    ~OwnWritesScope();
    OwnWritesScope(const OwnWritesScope&) = delete;
    OwnWritesScope& operator=(const OwnWritesScope&) = delete;

private:
    ICursor* cursor_;
};

} // namespace db
