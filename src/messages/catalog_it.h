#pragma once

#include "messages/catalog_entry.h"

namespace scenario::messages {

// po/it.po, converted by the build (cmake/PoTable.cmake); an entry with an empty key ends it.
inline constexpr CatalogEntry kItalianCatalog[] = {
#include "catalog_it_table.inc"
    {},
};

}  // namespace scenario::messages
