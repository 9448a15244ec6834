#pragma once

#include <cstdint>

// How a word-search dialog offers itself: the list only, or the list with
// its search panel.
enum pgStyle : std::uint8_t { pgSingle = 0, pgWordSearch = 1 };
