/*
 * Checks that a default board compiles, links and constructs without throwing.
 */
#include "GeoBoard.h"
#include <gtest/gtest.h>
TEST(Geo, Builds) {
    geo::TGeoBoard b;
}
