// What an unknown word among the arguments of `#[zarnik(...)]` most likely
// meant, for the help under the error.
#pragma once

#include "tokens/text.h"

namespace zarnik {

// The argument that `word` is a near miss of, as the user would write it
// (`PinnedDrop`, `project_ref`, `!Unpin`), or empty. A near miss has the
// same letters in another case or with other underscores (`pinned_drop`,
// `UnsafeUnPin`), or is a few edits away (`PinnedDrp`, `project_reff`):
// at most one edit for every three letters of the argument. `Unpin` alone
// means `!Unpin`.
Text suggest_argument(Text word);

}  // namespace zarnik
