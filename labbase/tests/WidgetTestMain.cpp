// main() of every widget test: Qt's offscreen platform unless the caller
// chose one, one QApplication, the lab registry filled when linked in.
#include <QApplication>
#include <gtest/gtest.h>

void RegisterLabsForTests();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterLabsForTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
