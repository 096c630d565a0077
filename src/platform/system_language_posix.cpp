#include "platform/user_language.h"

namespace scenario {

// A POSIX system says the user's language only through the locale variables, which
// user_language reads before asking this.
messages::Language system_language() { return messages::Language::en; }

}  // namespace scenario
