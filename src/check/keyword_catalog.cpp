/*
 * Gives the keyword tables of the route's general section, the route's features and the train
 * file. It also finds the rule of a record by searching those tables in that order.
 */
#include "check/keyword_catalog.h"

#include <stdexcept>
#include <string>

#include "route/route_keywords.h"
#include "train/train_keywords.h"

namespace scenario::check {

std::span<const KeywordRule> route_general_keywords() { return route_keyword::kGeneral; }
std::span<const KeywordRule> route_feature_keywords() { return route_keyword::kFeatures; }
std::span<const KeywordRule> train_keywords() { return train_keyword::kAll; }

const KeywordRule& rule_of(const RecordId& id) {
  for (auto rules : {route_general_keywords(), route_feature_keywords(), train_keywords()}) {
    for (const KeywordRule& rule : rules) {
      // The first rule with that record wins, so a record found in several tables takes the rule
      // from the earliest.
      if (rule.record == id) return rule;
    }
  }
  // Every record is expected to have a keyword; one without is a logic error, not a failure of the
  // author's text.
  throw std::logic_error("a record of no keyword: " + std::string(id.name));
}

}  // namespace scenario::check
