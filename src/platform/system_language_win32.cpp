#include <windows.h>

#include "platform/user_language.h"

namespace scenario {

// A pack started with a double-click sees no locale variables: the language of the desktop is
// the user's own choice of language.
messages::Language system_language() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ITALIAN ? messages::Language::it
                                                                   : messages::Language::en;
}

}  // namespace scenario
