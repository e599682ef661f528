// The main of every test program: the offscreen platform and one QApplication, so that
// widget tests and plain tests run the same way, from ctest or by hand. A test that runs its own
// program again on a real display names the platform for it in ZM_TEST_PLATFORM.
//
// Each test program gets a runtime directory of its own, so nothing it looks for there (the
// quote endpoint of a messenger the user runs, say) can come from outside the test.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray sPlatform = qgetenv("ZM_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", sPlatform.isEmpty() ? QByteArrayLiteral("offscreen") : sPlatform);
    QTemporaryDir hRuntime(QDir::tempPath() + QStringLiteral("/zm-test-runtime-XXXXXX"));
    if (hRuntime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(hRuntime.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
