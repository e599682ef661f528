// The main of every test program: the offscreen platform and one QApplication, so that
// widget tests and plain tests run the same way, from ctest or by hand. A test that runs its own
// program again on a real display names the platform for it in ZM_TEST_PLATFORM.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray sPlatform = qgetenv("ZM_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", sPlatform.isEmpty() ? QByteArrayLiteral("offscreen") : sPlatform);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
