#pragma once
// Two-sided critical value of Student's t for df degrees of freedom and the
// level alpha, interpolated from the table of the lab.
double StudentCritical(int df, double alpha);
