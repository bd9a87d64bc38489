// Texts that repeat in a list, found in one pass however long the list is.
#pragma once

#include "tokens/array.h"
#include "tokens/text.h"

namespace zarnik::projection {

// For each of `texts`, whether an earlier one equals it.
Array<bool> repeats_of_earlier(const Array<Text>& texts);

}  // namespace zarnik::projection
