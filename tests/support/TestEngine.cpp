#include "TestEngine.h"

namespace test_engine {

std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

} // namespace test_engine
