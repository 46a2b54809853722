// main() of the panel's network tests: one QCoreApplication for the event
// loop; the shared PostgreSQL cluster is stopped at the end.
#include "PanelTestKit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    TPostgresCluster::StopShared();
    return result;
}
