#pragma once

#include <span>

#include "format/format_catalog.h"

namespace scenario::format {

// The route file's records: its general keywords, then its feature keywords, in the order the
// compile tests them.
std::span<const Record> route_records();

}  // namespace scenario::format
