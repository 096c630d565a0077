// The whole compile of the pack from a route and a train text: the input is split at its first
// form feed (route before, train after; no form feed: no train file), both texts are put in a
// folder in memory under the pack's names, and the run of the pack compiles them into its binary
// files, once with the line profile and once without.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/memorizza_percorso.h"
#include "memory_folder/memory_folder.h"
#include "model/file_names.h"
#include "model/scenario_state.h"

namespace {

class NoErrorBox final : public scenario::ErrorBox {
 public:
  void show_error_box(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\f');
  for (const scenario::ProfileSwitch j :
       {scenario::ProfileSwitch::build, scenario::ProfileSwitch::skip}) {
    scenario::ScenarioState state;
    state.line_name = "Fuzz";
    state.train_number = "1";
    scenario::MemoryFolder folder;
    folder.put(scenario::route_text_name(state), std::string(input.substr(0, split)));
    if (split != std::string_view::npos) {
      folder.put(scenario::train_text_name(state), std::string(input.substr(split + 1)));
    }
    NoErrorBox box;
    // What the run answers is not a finding: the fuzzer looks for crashes.
    static_cast<void>(scenario::memorizza_percorso(state, j, box, folder));
  }
  return 0;
}
