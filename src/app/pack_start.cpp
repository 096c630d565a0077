/*
 * Turns the payload the pack carries into a run. A payload that could not be read, or that decodes
 * as damage, is reported in the user's language and ends the program with the damaged-payload
 * status before any folder is touched. A decoded payload goes on to Form_Load, whose status
 * becomes the status returned here.
 */
#include "app/pack_start.h"

#include <variant>

#include "app/exit_status.h"
#include "app/form_load.h"
#include "messages/messages.h"
#include "payload/payload_format.h"

namespace scenario {

namespace {

// What the person who runs the pack is told of the damage, e.g. "its checksum does not match".
messages::MessageKey damage_meaning(PayloadDamage damage) {
  switch (damage) {
    case PayloadDamage::cut_short:
      return messages::MessageKey::damage_cut_short;
    case PayloadDamage::not_a_payload:
      return messages::MessageKey::damage_not_a_payload;
    case PayloadDamage::other_version:
      return messages::MessageKey::damage_other_version;
    case PayloadDamage::wrong_sizes:
      return messages::MessageKey::damage_wrong_sizes;
    case PayloadDamage::checksum_wrong:
      return messages::MessageKey::damage_checksum_wrong;
  }
  // Reached only for a value outside the listed enumerators, which then gets the generic meaning
  // instead of none.
  return messages::MessageKey::damage_unknown;
}

}  // namespace

int run_carried_scenario(Platform& platform, const FileResult<std::string>& carried) {
  if (!carried) {
    platform.report(messages::format(platform.language(), messages::MessageKey::pack_cannot_run,
                                     {{"reason", carried.fault().describe()}}));
    return kExitDamagedPayload;
  }
  const auto payload = decode_payload(carried.value());
  // Damage is checked first because std::get on a variant that holds damage would throw rather
  // than return a payload.
  if (const auto* damage = std::get_if<PayloadDamage>(&payload)) {
    platform.report(messages::format(
        platform.language(), messages::MessageKey::pack_damaged,
        {{"damage", messages::text(platform.language(), damage_meaning(*damage))}}));
    return kExitDamagedPayload;
  }
  return Form_Load(platform, std::get<ScenarioPayload>(payload));
}

}  // namespace scenario
