#pragma once

#include <span>

#include "format/format_catalog.h"

namespace scenario::format {

// The section heads the route and train files are written with, route first.
std::span<const Section> all_sections();

}  // namespace scenario::format
