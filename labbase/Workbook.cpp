#include "Workbook.h"
