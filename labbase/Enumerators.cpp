#include "Enumerators.h"
// Filled in with the enumerators.
