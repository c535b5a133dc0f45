#pragma once
// A folder that includes another one, which includes it back.
#include "b/B.h"
