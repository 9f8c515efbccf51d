#include "Testtijdelijkemap.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need a full application object; they run with QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv)
{
    Testtijdelijkemap tijdelijk(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report preview's browser engine shares its OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tijdelijk.volgTests();
    return tijdelijk.uitkomst(RUN_ALL_TESTS());
}
