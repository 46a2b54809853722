/*
 * Checks the critical values of Student's distribution in two ways: fixed points on, between and
 * beyond the table's rows and columns, then the general trend over many degrees of freedom and
 * levels. The second part would catch a jump or a wrong turn between the points of the first.
 */
#include "StudentT.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StudentCritical, InterpolatesTheTable) {
    struct Case {
        const char* name;
        int df;
        double alpha, t;
    };
    // Interpolation is linear in the level: 0.03 lies a third of the way from 0.02 to 0.05, so the
    // value drops from 3.75 by a third of 0.97.
    const std::vector<Case> cases = {
        {"df 1 is its own row", 1, 0.05, 12.7},
        {"df 1, smallest level", 1, 0.001, 637},
        {"a row and a column of the table", 10, 0.01, 3.17},
        {"the level 0.002", 5, 0.002, 5.89},
        {"the first column", 30, 0.1, 1.7},
        {"df 120 is its own row", 120, 0.001, 3.37},
        {"halfway between rows 30 and 40", 35, 0.05, 2.03},
        {"between rows 40 and 60", 50, 0.05, 2.01},
        {"between rows 60 and 120", 90, 0.01, 2.64},
        {"between columns 0.1 and 0.05", 1, 0.075, 9.505},
        {"between columns 0.002 and 0.001", 5, 0.0015, 6.375},
        {"between columns 0.05 and 0.02", 4, 0.03, 3.75 - 0.97 / 3},
        {"rows and columns at once", 35, 0.075, 1.86},
        {"above 0.1 extends the first two columns", 10, 0.2, 0.97},
        {"df beyond 120 stays near the 120 row", 1000, 0.05, 1.98},
        {"the infinite row", INT_MAX, 0.05, 1.96},
        {"fewer than one degree uses the first row", 0, 0.05, 12.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StudentCritical(c.df, c.alpha), c.t, 1e-6);
    }
}

TEST(StudentCritical, FallsWithDegreesOfFreedomAndLevel) {
    for (double alpha : {0.1, 0.07, 0.05, 0.03, 0.01, 0.005, 0.001}) {
        SCOPED_TRACE(alpha);
        double previous = StudentCritical(1, alpha);
        // Runs well past the row for 120, so the stretch towards the infinite row is checked too.
        for (int df = 2; df <= 400; ++df) {
            const double t = StudentCritical(df, alpha);
            // Equal neighbours are allowed, with a little room for rounding.
            EXPECT_LE(t, previous + 1e-12) << "df " << df;
            previous = t;
        }
    }
    for (int df : {1, 7, 35, 200}) {
        SCOPED_TRACE(df);
        EXPECT_GT(StudentCritical(df, 0.001), StudentCritical(df, 0.0015));
        EXPECT_GT(StudentCritical(df, 0.0015), StudentCritical(df, 0.01));
        EXPECT_GT(StudentCritical(df, 0.01), StudentCritical(df, 0.05));
        EXPECT_GT(StudentCritical(df, 0.05), StudentCritical(df, 0.1));
    }
}
