#include "Testtijdelijkemap.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test program gets a Qt application object, so that event loops, timers and
// synchronized thread calls behave as they do in the program.
int main(int argc, char** argv)
{
    Testtijdelijkemap tijdelijk(argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tijdelijk.volgTests();
    return tijdelijk.uitkomst(RUN_ALL_TESTS());
}
