#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The two engines the suites run on. Parameterised tests name their
// instances after the engine, and CTest starts the PostgreSQL test server
// for every test whose name holds "PostgreSQL" (see tests/CMakeLists.txt).
namespace test_engine {

enum class Engine { SQLite, PostgreSQL };

std::string EngineName(const ::testing::TestParamInfo<Engine>& info);
// The engine's name in failure messages.
void PrintTo(Engine engine, std::ostream* os);

inline auto BothEngines() { return ::testing::Values(Engine::SQLite, Engine::PostgreSQL); }

} // namespace test_engine
