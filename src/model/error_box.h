#pragma once

#include <string_view>

namespace scenario {

// Where the compile shows the error box that stops a run: the pack's window on the machine it
// runs on, or whatever an author tool makes of it. The compile needs nothing else of the
// machine, so that it can run wherever its text folder is.
class ErrorBox {
 public:
  virtual ~ErrorBox() = default;

  // Shows a modal box with the text and a single OK button; returns once it is closed.
  virtual void show_error_box(std::string_view text) = 0;
};

}  // namespace scenario
