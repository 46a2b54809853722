#include "StudentT.h"
double StudentCritical(int, double) { return 0; }
