#include "WorkbenchApp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Also when ctest lists the tests, which happens without the test's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TWorkbenchApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
