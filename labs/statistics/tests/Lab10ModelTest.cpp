#include "Lab10Model.h"
#include <gtest/gtest.h>
TEST(Lab10Model, Placeholder) {}
