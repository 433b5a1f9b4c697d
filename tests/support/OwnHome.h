#pragma once

// Runs a window test with a data folder and a working folder of its own.

#include "app/WindowFont.h"
#include "support/DataHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <type_traits>

namespace karvelo::test {

// A fresh temporary folder is the working folder and its "data" subfolder the data
// folder (support/DataHome.h), both set before the application object reads the
// environment. A test class that takes a QString is given the temporary folder.
template <typename Test>
int runInOwnHome(int argc, char **argv)
{
    QTemporaryDir home;
    setDataHome(home.path() + QStringLiteral("/data"));
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    karvelo::ensureTahoma();
    if constexpr (std::is_constructible_v<Test, QString>) {
        Test test(home.path());
        return QTest::qExec(&test, argc, argv);
    } else {
        Test test;
        return QTest::qExec(&test, argc, argv);
    }
}

} // namespace karvelo::test

// The test executable's main(): runs TestClass in its own temporary home.
#define KARVELO_TEST_MAIN_OWN_HOME(TestClass)                                                                          \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return karvelo::test::runInOwnHome<TestClass>(argc, argv);                                                     \
    }
