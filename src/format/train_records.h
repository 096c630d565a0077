#pragma once

#include <span>

#include "format/format_catalog.h"

namespace scenario::format {

// The train file's records, in the order the compile tests their keywords.
std::span<const Record> train_records();

}  // namespace scenario::format
