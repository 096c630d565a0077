#pragma once

#include <string>

#include "model/file_fault.h"
#include "payload/payload_resource.h"

namespace scenario {

// The payload block the running pack carries in its own executable file, as bytes, not yet
// checked: on Linux the block its trailer names (payload/pack_trailer.h), on Windows its
// RCDATA resource (payload/payload_resource.h). Never reads outside the file. The fault names the
// executable and says what is missing or could not be read.
FileResult<std::string> read_carried_payload();

}  // namespace scenario
