#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "foreign_forms/form_design.h"

namespace kavrix::foreign {

// The built-in designs, each after a kind of form exam offices hold: every one lays out on its
// paper (a test checks that).
const std::vector<FormDesign>& foreignDesigns();

std::optional<FormDesign> foreignDesign(std::string_view name);

}  // namespace kavrix::foreign
