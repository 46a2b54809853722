// main() of every widget test: Qt's offscreen platform unless the caller
// chose one, one QApplication, the lab registry filled when linked in.
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

void RegisterLabsForTests();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Numbers in files and on screen are formatted by the model, never by the
    // desktop's locale, which QApplication installs.
    setlocale(LC_NUMERIC, "C");
    RegisterLabsForTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
