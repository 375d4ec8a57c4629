// JDibImage is a framework record: it lives in core/dib_image.h. This name
// stays for code written before the move.
#pragma once

#include "core/dib_image.h"
