// The toolkit's start: every class is a copy of the base operations with
// its own replacements.
#include "views/box_view.h"
#include "views/rule_view.h"
#include "views/stack_view.h"
#include "views/view.h"

void JStartViewToolkit() {
    JInitStackViewClass();
    JInitBoxViewClass();
    JInitRuleViewClass();
}
