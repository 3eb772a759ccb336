// main() of every test program. Kept alone in this file so that benchmark programs, which link
// the same support library, use their own main().

#include "PXTestSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests save snapshots and find the built programs under the build folder.
    if (qEnvironmentVariableIsEmpty("PX_BUILD_DIR"))
        qputenv("PX_BUILD_DIR", PX_DEFAULT_BUILD_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    pxInitTestProcess();
    return RUN_ALL_TESTS();
}
