#pragma once
// A spreadsheet workbook written as a real .xlsx file (libxlsxwriter); the
// labs' export buttons fill its first worksheet by row and column.
#include <string>

class TWorkbook;
