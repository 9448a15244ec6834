/*
 * Turns an engine value into the text shown in test names and failure messages.
 */
#include "TestEngine.h"

namespace test_engine {

std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

void PrintTo(Engine engine, std::ostream* os) { *os << EngineName({engine, 0}); }

} // namespace test_engine
